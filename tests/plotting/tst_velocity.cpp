// The velocity line and its erasing: the points handed to the surface, and the pixels they leave.
#include "plotting/operations.h"
#include "runtime/picturebox.h"
#include "support/pixels.h"
#include "support/recording_surface.h"

#include <cmath>
#include <QTest>
#include <QTimer>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Checks the velocity line from two sides: the calls that reach a recording surface, and the
// pixels that a real picture box keeps. Each test builds its field texts as a user would type
// them, then hands them with a fresh surface to PlotVelocity, and to EraseVelocity where erasing
// is checked. Another surface only counts points, for a line of a million passes with an event
// nested in it. The last test asks velocityAt for single values without drawing. Tables filled by
// the _data slots feed the slots of the same name.
FieldTexts lineFields(const QString& tMax, const QString& vMax, const QString& v0,
                      const QString& a) {
    // Fields not set here keep their defaults, vMin among them; the window tests expect that to
    // put the bottom at -1.
    FieldTexts fields;
    fields.tMax = tMax;
    fields.vMax = vMax;
    fields.v0 = v0;
    fields.a = a;
    return fields;
}

// Counts points without storing them, for lines too long to record call by call.
class CountingSurface : public Surface {
public:
    // Raised by both PSet overloads, and read by the nested event while the drawing is still
    // running.
    long points = 0;
    void Scale(double, double, double, double) override {}
    void Line(float, float, float, float, Color) override {}
    void PSet(float, float) override { ++points; }
    void PSet(float, float, Color) override { ++points; }
    void Print(const QString&) override {}
    void Cls() override {}
};

using PixelSet = std::set<std::pair<int, int>>;

// Matches the exact colour value, so a blended shade of the colour would not be found.
PixelSet pixelsOf(const QImage& image, Color color) {
    PixelSet found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color.toRgb())
                found.emplace(x, y);
    return found;
}

} // namespace

class TestVelocity : public QObject {
    Q_OBJECT
private slots:
    void points_data();
    void points();
    void windowUsesVMaxAsEntered_data();
    void windowUsesVMaxAsEntered();
    void eraseRepeatsThePointsInWhite();
    void eventsRunNestedInTheDrawing();
    void eraseLeavesNoRed_data();
    void eraseLeavesNoRed();
    void velocityAtHasNoResidue_data();
    void velocityAtHasNoResidue();
};

void TestVelocity::points_data() {
    QTest::addColumn<FieldTexts>("fields");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("last");

    // 10 / 0.001 gives 10000 steps, plus the point at 0; the last v is 2 + 0.5 * 10 = 7.
    QTest::newRow("typical use") << lineFields(u"10"_s, u"10"_s, u"2"_s, u"0.5"_s) << 10001
                                 << QPointF(0, 2) << QPointF(10, 7);
    // The counter accumulates: after 1000 additions of 0.001 it lies just above 1.
    QTest::newRow("tMax 1") << lineFields(u"1"_s, u"10"_s, u"2"_s, u"0.5"_s) << 1000
                            << QPointF(0, 2) << QPointF(0.999, 2.4995);
    // Here the accumulated counter does not pass the end, so the point at t = 2 is still set.
    QTest::newRow("tMax 2") << lineFields(u"2"_s, u"10"_s, u"2"_s, u"0.5"_s) << 2001
                            << QPointF(0, 2) << QPointF(2, 3);
    // The comma in -2,5 must be read as a decimal sign. The line ends at 8 - 2.5 * 4 = -2, below
    // the window, and those points are still handed over.
    QTest::newRow("negative acceleration") << lineFields(u"4"_s, u"10"_s, u"8"_s, u"-2,5"_s) << 4001
                                           << QPointF(0, 8) << QPointF(4, -2);
    // Empty texts count as 0, so the loop runs from 0 to 0 and sets one point.
    QTest::newRow("empty fields") << FieldTexts{} << 1 << QPointF(0, 0) << QPointF(0, 0);
}

void TestVelocity::points() {
    QFETCH(FieldTexts, fields);
    QFETCH(int, count);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);
    // Every point must lie on the straight line through the first and the last.
    const double v0 = first.y();
    // With a single point both differences are 0 and the division would give no number, so the
    // slope is set to 0.
    const double a = count > 1 ? (last.y() - first.y()) / (last.x() - first.x()) : 0.0;

    RecordingSurface pic1;
    PlotVelocity(fields, pic1);

    QVERIFY(!pic1.calls.empty());
    QCOMPARE(pic1.calls.front().kind, SurfaceCall::Scale);
    const auto points = pic1.only(SurfaceCall::PSet);
    QCOMPARE(int(points.size()), count);
    QCOMPARE(int(pic1.calls.size()), count + 1); // nothing but the window and the points
    QCOMPARE(QPointF(points.front().x1, points.front().y1), first);
    // Coordinates pass through float, which near 10 can be off by about 5e-7, so the end is
    // compared with a tolerance.
    QVERIFY(std::abs(points.back().x1 - last.x()) < 1e-6);
    QVERIFY(std::abs(points.back().y1 - last.y()) < 1e-5);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& point = points[i];
        QCOMPARE(point.color, std::optional<Color>(PlotColor));
        // Ties each point to its own pass: the count alone would miss a gap made up for by a
        // repeated point.
        QVERIFY2(std::abs(point.x1 - double(i) * PlotStep) < 1e-6, qPrintable(point.toString()));
        QVERIFY2(std::abs(point.y1 - (a * point.x1 + v0)) < 1e-5, qPrintable(point.toString()));
    }
}

void TestVelocity::windowUsesVMaxAsEntered_data() {
    QTest::addColumn<QString>("tMax");
    QTest::addColumn<QString>("vMax");
    QTest::addColumn<double>("top");

    QTest::newRow("whole") << u"10"_s << u"10"_s << 10.0;
    // Rounding halves to even would turn 7.5 into 8 and 6.5 into 6, so this row and the next catch
    // a shift either way.
    QTest::newRow("half, not rounded to 8") << u"10"_s << u"7.5"_s << 7.5;
    QTest::newRow("half, not rounded to 6") << u"3"_s << u"6,5"_s << 6.5;
    // 40000 exceeds 32767, the largest signed 16-bit number, and .25 is exact in binary.
    QTest::newRow("beyond 16 bits, no overflow") << u"0"_s << u"40000.25"_s << 40000.25;
    // The window must be set even when t max lies below the loop's start at 0.
    QTest::newRow("negative tMax still sets the window") << u"-3"_s << u"5"_s << 5.0;
}

void TestVelocity::windowUsesVMaxAsEntered() {
    QFETCH(QString, tMax);
    QFETCH(QString, vMax);
    QFETCH(double, top);

    RecordingSurface pic1;
    PlotVelocity(lineFields(tMax, vMax, u"1"_s, u"1"_s), pic1);

    QVERIFY(!pic1.calls.empty());
    const SurfaceCall& scale = pic1.calls.front();
    QCOMPARE(scale.kind, SurfaceCall::Scale);
    QCOMPARE(scale.x1, -1.0);
    QCOMPARE(scale.y1, top);
    QCOMPARE(scale.x2, tMax.toDouble());
    QCOMPARE(scale.y2, -1.0);
}

void TestVelocity::eraseRepeatsThePointsInWhite() {
    const FieldTexts fields = lineFields(u"10"_s, u"7.5"_s, u"2"_s, u"0.5"_s);
    RecordingSurface plotted;
    RecordingSurface erased;
    PlotVelocity(fields, plotted);
    EraseVelocity(fields, erased);

    // Equal sizes come first, because the loop below indexes both lists by the count of one.
    QCOMPARE(erased.calls.size(), plotted.calls.size());
    // The window must match too, or the white points would land on other pixels than the red ones.
    QCOMPARE(erased.calls.front().toString(), plotted.calls.front().toString());
    for (std::size_t i = 1; i < erased.calls.size(); ++i) {
        const auto& white = erased.calls[i];
        const auto& red = plotted.calls[i];
        QCOMPARE(white.kind, SurfaceCall::PSet);
        QCOMPARE(white.color, std::optional<Color>(EraseColor));
        // Held much tighter than the tolerances in points(): a small shift could put the white
        // point on the neighbouring pixel and leave red behind.
        QCOMPARE(white.x1, red.x1);
        QCOMPARE(white.y1, red.y1);
    }
}

// A click while the line grows runs at once, and the drawing then goes on to its last point.
void TestVelocity::eventsRunNestedInTheDrawing() {
    CountingSurface pic1;
    // Stays at -1 if the timer never fires during the drawing.
    long pointsWhenNested = -1;
    // A zero timer fires only when events are processed, and nothing in this test does that except
    // PlotVelocity.
    QTimer::singleShot(0, this, [&] { pointsWhenNested = pic1.points; });

    PlotVelocity(lineFields(u"1000"_s, u"10"_s, u"0"_s, u"0"_s), pic1);

    QVERIFY(pointsWhenNested > 0);
    QVERIFY(pointsWhenNested < pic1.points);
    // 1000 / 0.001 steps plus the first point: the nested event must neither cut the line short
    // nor restart it.
    QCOMPARE(pic1.points, 1000001L);
}

void TestVelocity::eraseLeavesNoRed_data() {
    QTest::addColumn<bool>("axes");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("v0");
    QTest::addColumn<QString>("a");

    QTest::newRow("line alone") << false << false << u"2"_s << u"0.5"_s;
    QTest::newRow("over the axes") << true << false << u"2"_s << u"0.5"_s;
    QTest::newRow("over the grid") << false << true << u"2"_s << u"0.5"_s;
    QTest::newRow("over axes and grid") << true << true << u"2"_s << u"0.5"_s;
    // Steep enough that consecutive points are pixels apart, and leaving the area at the top.
    QTest::newRow("steep, leaving the area") << true << true << u"-0.5"_s << u"3"_s;
}

void TestVelocity::eraseLeavesNoRed() {
    QFETCH(bool, axes);
    QFETCH(bool, grid);
    QFETCH(QString, v0);
    QFETCH(QString, a);
    // Filled by position: t max, t step, v max, v step, v0, a.
    const FieldTexts fields{u"10"_s, u"2"_s, u"10"_s, u"2"_s, v0, a};

    PictureBox pic1;
    pic1.resize(Pic1Size);
    pic1.setForeColor(Blue);
    pic1.Cls();
    if (axes)
        DrawAxes(fields, pic1);
    if (grid)
        DrawGrid(fields, pic1);
    const QImage before = pic1.snapshot();
    // Any pixel already in the plot colour would be taken for part of the line below.
    QVERIFY(pixelsOf(before, PlotColor).empty());

    PlotVelocity(fields, pic1);
    const PixelSet line = pixelsOf(pic1.snapshot(), PlotColor);
    // Guards the loops over these pixels, which would pass without checking anything if the line
    // were empty.
    QVERIFY2(line.size() > 300, qPrintable(QString::number(line.size())));
    int crossings = 0;
    for (const auto& [x, y] : line)
        crossings += before.pixel(x, y) != White.toRgb();
    // The line must cross something drawn earlier exactly when axes or grid are there; otherwise
    // those rows would test no more than the line alone.
    QCOMPARE(crossings > 0, axes || grid);

    EraseVelocity(fields, pic1);
    const QImage erased = pic1.snapshot();
    // Searches the whole picture, not just the line. The loop after it expects white at crossings
    // too: erasing cuts gaps into axes and grid and does not restore them.
    QVERIFY(pixelsOf(erased, PlotColor).empty());
    for (const auto& [x, y] : line)
        QCOMPARE(erased.pixel(x, y), White.toRgb());
}

void TestVelocity::velocityAtHasNoResidue_data() {
    QTest::addColumn<double>("v0");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("v");
    // In doubles 0.1 * 3 is 0.30000000000000004, so the plain sum would be about -5.6e-17.
    QTest::newRow("decimal residue") << 0.3 << -0.1 << 3.0 << 0.0;
    QTest::newRow("residue the other way") << -0.3 << 0.1 << 3.0 << 0.0;
    QTest::newRow("exactly 0") << 1.0 << -0.5 << 2.0 << 0.0;
    // With a = 0 no terms cancel, so a small v is a real value and must survive.
    QTest::newRow("small, not a residue") << 1e-13 << 0.0 << 5.0 << 1e-13;
    // The terms nearly cancel, but about 0.0001 remains, far more than rounding leaves.
    QTest::newRow("near 0, more than a residue") << 0.3 << -0.1 << 2.999 << 0.3 - 0.1 * 2.999;
    // Beyond the doubles the sum is not a rounding: it stays where the terms put it.
    QTest::newRow("beyond the doubles") << 1.0 << 1e308 << 10.0 << qInf();
    // The product -1e309 lies beyond the lowest double, about -1.8e308, and becomes minus
    // infinity, which must not be turned into 0.
    QTest::newRow("beyond, downwards") << -1.0 << -1e308 << 10.0 << -qInf();
}

// The one v at t that the line, the read-out, the nearest line and the displacement all take.
void TestVelocity::velocityAtHasNoResidue() {
    QFETCH(double, v0);
    QFETCH(double, a);
    QFETCH(double, t);
    QFETCH(double, v);
    QCOMPARE(VelocityLineValues({10, 10, v0, a}).velocityAt(t), v);
}

// The picture box needs a GUI application, and the zero timer needs its event handling.
QTEST_MAIN(TestVelocity)
#include "tst_velocity.moc"
