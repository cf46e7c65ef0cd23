// The velocity line that leaves out points landing on a pixel it has just set, held pixel for
// pixel to the loop that sets every point, also with a nested drawing part-way.
#include "plotting/countedloop.h"
#include "plotting/operations.h"
#include "plotting/velocitypoints.h"
#include "runtime/picturebox.h"
#include "support/pixels.h"
#include "support/pointbypoint.h"
#include "support/recording_surface.h"

#include <cmath>
#include <cstdint>
#include <QTest>
#include <set>

using namespace Qt::StringLiterals;

namespace {

struct Window {
    double x1, y1, x2, y2;
};

// A drawing nested in the line after one of its event turns: a new world window, and perhaps a
// cleared area. After the fast line's turn number `turn`, and after as many passes in the
// reference.
struct Nested {
    int turn = -1; // none
    Window window{};
    bool clears = false;
};

struct Case {
    Window window;
    double start;
    double step;
    VelocityLineValues line;
    Nested nested;
    QSize area = Pic1Size;
};

Case drawingOf(Window window, double start, double step, const VelocityLineValues& line,
               Nested nested = {}, QSize area = Pic1Size) {
    return {window, start, step, line, nested, area};
}

void prepare(PictureBox& pic1, QSize area, const Window& window) {
    pic1.resize(area);
    pic1.Cls();
    pic1.Scale(window.x1, window.y1, window.x2, window.y2);
}

void nest(PictureBox& pic1, const Nested& nested) {
    pic1.Scale(nested.window.x1, nested.window.y1, nested.window.x2, nested.window.y2);
    if (nested.clears)
        pic1.Cls();
}

// The first pixel where two pictures differ, for the failure message.
QString firstDifference(const QImage& fast, const QImage& reference) {
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            if (fast.pixel(x, y) != reference.pixel(x, y))
                return u"(%1, %2): %3 where the point-by-point loop leaves %4"_s.arg(x).arg(y).arg(
                    QColor(fast.pixel(x, y)).name(), QColor(reference.pixel(x, y)).name());
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestVelocityPoints : public QObject {
    Q_OBJECT
private slots:
    void sameAsPointByPoint_data();
    void sameAsPointByPoint();
    void operationSameAsPointByPoint_data();
    void operationSameAsPointByPoint();
    void eachPixelSetOnce();
    void passesAllAccounted();
};

void TestVelocityPoints::sameAsPointByPoint_data() {
    QTest::addColumn<Case>("drawing");
    const Window typical{-1, 10, 10, -1};
    const auto line = [](double tMax, double v0, double a) {
        VelocityLineValues values;
        values.tMax = tMax;
        values.v0 = v0;
        values.a = a;
        return values;
    };
    QTest::newRow("typical") << drawingOf(typical, 0, PlotStep, line(10, 2, 0.5));
    // Consecutive points many rows apart, leaving the area at the top.
    QTest::newRow("steep") << drawingOf(typical, 0, PlotStep, line(10, -0.5, 300));
    QTest::newRow("steep, negative a, from above the area")
        << drawingOf(typical, 0, PlotStep, line(10, 40, -30));
    // Outside before the area and outside after it are not alike: the few points inside count.
    QTest::newRow("steep, through the area from below to above")
        << drawingOf(typical, 0, PlotStep, line(10, -100, 20));
    QTest::newRow("steep, through the area inside one column")
        << drawingOf({-1, 10, 10000, -1}, 0, PlotStep, line(200, -1000, 20));
    QTest::newRow("negative a") << drawingOf(typical, 0, PlotStep, line(4, 8, -2.5));
    QTest::newRow("flat, a thousand points a column")
        << drawingOf({-1, 10, 1000, -1}, 0, PlotStep, line(1000, 5, 0));
    QTest::newRow("flat along the bottom edge") << drawingOf(typical, 0, PlotStep, line(10, -1, 0));
    QTest::newRow("nearly flat, rows a few columns apart")
        << drawingOf({-1, 10, 1000, -1}, 0, PlotStep, line(1000, 1, 0.003));
    QTest::newRow("crossing the area from below the bottom")
        << drawingOf({-1, 10, 100, -1}, 0, PlotStep, line(100, -30, 0.5));
    QTest::newRow("t max 10^-3") << drawingOf({-1, 10, 0.001, -1}, 0, PlotStep,
                                              line(0.001, 2, 0.5));
    QTest::newRow("a window narrower than the line's step")
        << drawingOf({-1e-5, 1, 1e-5, -1}, 0, PlotStep, line(0.01, 0, 1));
    QTest::newRow("a velocity beyond a float")
        << drawingOf(typical, 0, PlotStep, line(10, 2, 1e300));
    QTest::newRow("a velocity beyond a double")
        << drawingOf({-1, 1e308, 1000, -1}, 0, PlotStep, line(1000, 0, 1e306));
    QTest::newRow("one pixel high")
        << drawingOf(typical, 0, PlotStep, line(10, 2, 0.5), {}, {611, 1});
    QTest::newRow("a small area") << drawingOf(typical, 0, PlotStep, line(10, 2, 0.5), {},
                                               {23, 19});
    QTest::newRow("a window that maps nothing")
        << drawingOf({-1, 10, -1, -1}, 0, PlotStep, line(10, 2, 0.5));
    QTest::newRow("counting down") << drawingOf(typical, 10, -PlotStep, line(0, 2, 0.5));

    // Far along a long line, from a counter the loop itself passes near: each binade there is
    // millions of passes, and the points' floats are far apart.
    for (const double at : {1e5, 1e7, 1e9, 1e12}) {
        const double t0 = at - 8;
        QTest::addRow("from t = %g", at)
            << drawingOf({at - 1e5, 3, at + 1e5, -3}, t0, PlotStep, line(at, -2 * (at - 4), 2));
    }
    // From t = 2^44 - 0.05 on, the counter moves by 2^-9 until 2^44, where adding a thousandth
    // rounds back to the counter: the loop ends there, whatever its end.
    const double stall = std::ldexp(1.0, 44);
    QTest::newRow("a counter that stalls") << drawingOf(
        {stall - 1, 0.01, stall + 1, -0.06}, stall - 0.05, PlotStep, line(1e20, -stall, 1));
    QTest::newRow("a counter that stalls at once")
        << drawingOf({1e17 - 1e10, 1, 1e17 + 1e10, -1}, 1e17, 1.0, line(2e17, 0, 0));

    // A nested drawing sets a new window part-way: from the next pass on the line lands by it.
    QTest::newRow("nested Scale part-way")
        << drawingOf(typical, 0, PlotStep, line(10, 2, 0.5), {300, {-1, 20, 20, -1}});
    QTest::newRow("nested Scale to a window running the other way")
        << drawingOf(typical, 0, PlotStep, line(10, 2, 0.5), {200, {10, -1, -1, 10}});
    QTest::newRow("nested Scale and clear: pixels set before are set again")
        << drawingOf(typical, 0, PlotStep, line(10, 2, 0.5), {400, {-1, 10, 20, -1}, true});
    QTest::newRow("nested Scale from outside the area into it")
        << drawingOf({-1, 10, 1000, -1}, 0, PlotStep, line(1000, 50, 0), {3, {-1, 100, 1000, -1}});
}

void TestVelocityPoints::sameAsPointByPoint() {
    QFETCH(Case, drawing);

    PictureBox fast;
    prepare(fast, drawing.area, drawing.window);
    int turns = 0;
    std::uint64_t passes = 0;
    std::uint64_t nestedAfter = 0;
    DrawVelocityPoints(drawing.line, drawing.start, drawing.step, PlotColor, fast,
                       [&](std::uint64_t done) {
                           QVERIFY(done >= 1);
                           passes += done;
                           if (++turns == drawing.nested.turn) {
                               nestedAfter = passes;
                               nest(fast, drawing.nested);
                           }
                       });
    if (drawing.nested.turn > 0)
        QVERIFY2(nestedAfter > 0, "the line ended before the nested drawing");

    PictureBox reference;
    prepare(reference, drawing.area, drawing.window);
    std::uint64_t referencePasses = 0;
    PointByPointVelocity(drawing.line, drawing.start, drawing.step, PlotColor, reference, [&] {
        if (++referencePasses == nestedAfter)
            nest(reference, drawing.nested);
    });

    QCOMPARE(passes, referencePasses);
    const QImage fastPixels = fast.snapshot();
    const QImage referencePixels = reference.snapshot();
    QVERIFY2(fastPixels == referencePixels,
             qPrintable(firstDifference(fastPixels, referencePixels)));
    // A case that draws nothing shows nothing.
    QVERIFY(drawing.window.x1 == drawing.window.x2 ||
            !pixelsOtherThan(referencePixels, White).isEmpty());
}

void TestVelocityPoints::operationSameAsPointByPoint_data() {
    QTest::addColumn<QString>("tMax");
    QTest::addColumn<QString>("vMax");
    QTest::addColumn<QString>("v0");
    QTest::addColumn<QString>("a");
    QTest::newRow("t max 10^-3") << u"0.001"_s << u"10"_s << u"2"_s << u"0.5"_s;
    QTest::newRow("t max 1") << u"1"_s << u"10"_s << u"2"_s << u"0.5"_s;
    QTest::newRow("typical use") << u"10"_s << u"10"_s << u"2"_s << u"0.5"_s;
    QTest::newRow("t max 10^3, negative a") << u"1000"_s << u"10"_s << u"8"_s << u"-0,01"_s;
    QTest::newRow("t max 10^4, steep") << u"10000"_s << u"10"_s << u"-3"_s << u"0.7"_s;
    QTest::newRow("empty fields") << QString() << QString() << QString() << QString();
}

// The buttons' operations draw and erase as the point-by-point loop did, from the fields.
void TestVelocityPoints::operationSameAsPointByPoint() {
    QFETCH(QString, tMax);
    QFETCH(QString, vMax);
    QFETCH(QString, v0);
    QFETCH(QString, a);
    const FieldTexts fields{tMax, u"1"_s, vMax, u"1"_s, v0, a};
    const VelocityLineValues line = ReadVelocityLine(fields);

    PictureBox fast;
    PictureBox reference;
    for (PictureBox* pic1 : {&fast, &reference}) {
        pic1->resize(Pic1Size);
        pic1->Cls();
        DrawAxes(
            FieldTexts{
                .tMax = tMax, .tStep = u"2"_s, .vMax = vMax, .vStep = u"2"_s, .v0 = v0, .a = a},
            *pic1);
    }
    PlotVelocity(fields, fast);
    reference.Scale(AxisMin, line.vMax, line.tMax, AxisMin);
    PointByPointVelocity(line, 0.0, PlotStep, PlotColor, reference, [] {});
    QVERIFY2(fast.snapshot() == reference.snapshot(),
             qPrintable(firstDifference(fast.snapshot(), reference.snapshot())));

    // Erasing over a second line of another slope cuts it exactly where the loop did.
    const FieldTexts other{tMax, u"1"_s, vMax, u"1"_s, u"0"_s, u"1"_s};
    PlotVelocity(other, fast);
    PointByPointVelocity(ReadVelocityLine(other), 0.0, PlotStep, PlotColor, reference, [] {});
    EraseVelocity(fields, fast);
    PointByPointVelocity(line, 0.0, PlotStep, EraseColor, reference, [] {});
    QVERIFY2(fast.snapshot() == reference.snapshot(),
             qPrintable(firstDifference(fast.snapshot(), reference.snapshot())));
}

// What makes the line fast: it sets no pixel twice in a run without events, however many points.
void TestVelocityPoints::eachPixelSetOnce() {
    RecordingSurface pic1;
    pic1.area = Pic1Size;
    PlotVelocity(FieldTexts{.tMax = u"100000"_s,
                            .tStep = u"1"_s,
                            .vMax = u"10"_s,
                            .vStep = u"1"_s,
                            .v0 = u"0"_s,
                            .a = u"0.0001"_s},
                 pic1);
    std::set<std::pair<int, int>> pixels;
    int outside = 0;
    const auto points = pic1.only(SurfaceCall::PSet);
    const DevicePixels device = *pic1.devicePixels();
    for (const SurfaceCall& point : points) {
        const QPoint place = device.pointPlace(float(point.x1), float(point.y1));
        pixels.emplace(place.x(), place.y());
        outside += device.mapping.pixelOf(point.x1, point.y1, Pic1Size) ? 0 : 1;
    }
    QVERIFY2(pixels.size() > 600, qPrintable(QString::number(pixels.size())));
    QCOMPARE(outside, 0);
    // The last pass's point is set once more, so that the current point ends on it.
    QCOMPARE(points.size(), pixels.size() + 1);
    QCOMPARE(points.back().x1, double(float(100000.0)));
}

// The progress counts every pass, left out or not, by the loop's own rule.
void TestVelocityPoints::passesAllAccounted() {
    for (const double tMax : {10.0, 1e7, 1e20}) {
        PictureBox pic1;
        prepare(pic1, Pic1Size, {-1, 10, tMax, -1});
        VelocityLineValues line;
        line.tMax = tMax;
        line.a = 1e-6;
        std::uint64_t passes = 0;
        DrawVelocityPoints(line, 0.0, PlotStep, PlotColor, pic1,
                           [&](std::uint64_t done) { passes += done; });
        QCOMPARE(passes, CountedLoopPasses(0.0, tMax, PlotStep, MostPasses));
    }
}

QTEST_MAIN(TestVelocityPoints)
#include "tst_velocitypoints.moc"
