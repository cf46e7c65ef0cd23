// Which line a place of pic1 is on: measured in device pixels along each line's own world window,
// the part of a line inside the area, and in the real window one answer for the read-out and the
// displacement, also after the axes were drawn again with another window.
#include "support/shown_form1.h"
#include "support/typicalfields.h"
#include "window/graph/displacement/displacementdialog.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/nearestline.h"
#include "window/graph/readout/readout.h"

#include <cmath>
#include <memory>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// pic1's area in device pixels at device pixel ratio 1.
constexpr QSize Area(611, 553);

VelocityLine lineOf(double tMax, double vMax, double v0, double a) {
    return VelocityLine{{tMax, vMax, v0, a}, false};
}

} // namespace

Q_DECLARE_METATYPE(VelocityLine)

class TestNearestLine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void measuredInDevicePixels_data();
    void measuredInDevicePixels();
    void aTieGoesToTheLaterLine();
    void visiblePart_data();
    void visiblePart();
    void lineMappingOnAPage();
    void readOutAndDisplacementPickTheSameLine();
    void readAndShadedThroughTheLinesOwnWindow();

private:
    DisplacementMenu& displacement() const { return *m_form->findChild<DisplacementMenu*>(); }
    ReadOut& readOut() const { return *m_form->findChild<ReadOut*>(); }

    std::unique_ptr<ShownForm1> m_form;
};

void TestNearestLine::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestNearestLine::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

// Two lines over axes 10 / 100, where a unit of v is 5 pixels and a unit of t 55: nearness in
// world units would take the wrong one.
void TestNearestLine::measuredInDevicePixels_data() {
    QTest::addColumn<QPointF>("world");
    QTest::addColumn<int>("expected"); // index, -1 for none
    QTest::addColumn<double>("distance");
    // A steep line v = 10·t and a flat one v = 30; they cross at t = 3.
    QTest::newRow("on the steep one") << QPointF(2, 20) << 0 << 0.0;
    QTest::newRow("on the flat one") << QPointF(6, 30) << 1 << 0.0;
    // At t = 5 the steep line is at 50, 100 pixels above the flat one, but 0,4 s (22 pixels)
    // to its side at v = 46: in v it is nearer the flat one at 30 (16 against 4 units).
    QTest::newRow("beside the steep one, far from it in v") << QPointF(4.6, 46) << 0 << -1.0;
    QTest::newRow("beyond the flat one's end, 2 pixels right")
        << QPointF(10 + 2 * 11.0 / 610, 30) << 1 << 2.0;
}

void TestNearestLine::measuredInDevicePixels() {
    QFETCH(QPointF, world);
    QFETCH(int, expected);
    QFETCH(double, distance);
    // The flat line's tMax is shorter than the window it was drawn in, which is the axes'.
    const std::vector<VelocityLine> lines{lineOf(10, 100, 0, 10), lineOf(10, 100, 30, 0)};
    const WorldMapping mapping = LineMapping(lines[0].values, Area);
    const std::optional<NearLine> nearest =
        NearestLine(lines, mapping.pixel(world.x(), world.y()), Area);
    QVERIFY(nearest);
    QCOMPARE(int(nearest->index), expected);
    if (distance >= 0)
        QVERIFY2(std::abs(nearest->distance - distance) < 1e-6,
                 qPrintable(QString::number(nearest->distance)));
}

// Half way between two flat lines, whichever was drawn first.
void TestNearestLine::aTieGoesToTheLaterLine() {
    for (const auto& [first, second] : {std::pair(2.0, 4.0), std::pair(4.0, 2.0)}) {
        const std::vector<VelocityLine> lines{lineOf(10, 10, first, 0), lineOf(10, 10, second, 0)};
        const QPointF between = LineMapping(lines[0].values, Area).pixel(5, 3);
        const std::optional<NearLine> nearest = NearestLine(lines, between, Area);
        QVERIFY(nearest);
        QCOMPARE(nearest->index, 1u);
    }
}

void TestNearestLine::visiblePart_data() {
    QTest::addColumn<VelocityLine>("line");
    QTest::addColumn<double>("from"); // NaN: no part inside
    QTest::addColumn<double>("to");
    // Half a pixel beyond the corner pixels' centres is still the area: 11 / 552 units of v.
    const double edge = 11.0 / 552 / 2;
    QTest::newRow("inside") << lineOf(10, 10, 2, 0.5) << 0.0 << 10.0;
    QTest::newRow("the thrown ball leaves through the bottom")
        << lineOf(2, 10, 10, -10) << 0.0 << (11 + edge) / 10;
    QTest::newRow("leaves through the top") << lineOf(10, 10, 0, 2) << 0.0 << (10 + edge) / 2;
    QTest::newRow("comes in from below") << lineOf(10, 10, -5, 1) << 4 - edge << 10.0;
    QTest::newRow("flat, above the area") << lineOf(10, 10, 11, 0) << qQNaN() << qQNaN();
    QTest::newRow("no t from 0 on") << lineOf(-0.5, 10, 2, 0) << qQNaN() << qQNaN();
    QTest::newRow("an empty window") << lineOf(10, -1, 2, 0) << qQNaN() << qQNaN();
}

void TestNearestLine::visiblePart() {
    QFETCH(VelocityLine, line);
    QFETCH(double, from);
    QFETCH(double, to);
    const std::optional<VisibleSpan> span = VisiblePart(line.values, Area);
    if (std::isnan(from)) {
        QVERIFY(!span);
        return;
    }
    QVERIFY(span);
    QVERIFY2(std::abs(span->from - from) < 1e-9, qPrintable(QString::number(span->from)));
    QVERIFY2(std::abs(span->to - to) < 1e-9, qPrintable(QString::number(span->to)));
}

// A page three times the area's pixels, whose window is axes drawn again to tMax 20: the line drawn
// in axes to 10 lands where the area showed it, three times as far from the corner.
void TestNearestLine::lineMappingOnAPage() {
    const VelocityLineValues line{10, 10, 2, 0.5};
    const WorldMapping areaNow(-1, 10, 20, -1, Area);
    const QSize page = Area * 3;
    const WorldMapping pageNow(-1, 10, 20, -1, page);
    const WorldMapping own = LineMapping(line, Area);
    const WorldMapping onPage = LineMapping(line, Area, areaNow, pageNow);
    for (const double t : {0.0, 4.0, 10.0}) {
        const QPointF onArea = own.pixel(t, line.velocityAt(t));
        // Both windows put their corners on the centres of the corner pixels.
        const QPointF expected(onArea.x() * (page.width() - 1) / (Area.width() - 1),
                               onArea.y() * (page.height() - 1) / (Area.height() - 1));
        const QPointF got = onPage.pixel(t, line.velocityAt(t));
        QVERIFY2((got - expected).manhattanLength() < 1e-6,
                 qPrintable(u"t %1: %2,%3 for %4,%5"_s.arg(t)
                                .arg(got.x())
                                .arg(got.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
    // On the area itself it is the line's own mapping.
    const WorldMapping onArea = LineMapping(line, Area, areaNow, areaNow);
    QVERIFY(std::abs(onArea.pixelX(4) - own.pixelX(4)) < 1e-9);
    QVERIFY(std::abs(onArea.pixelY(4) - own.pixelY(4)) < 1e-9);
}

// Every pixel of a column between two lines that cross, and a row across the crossing: wherever
// the read-out names a line by its number, the displacement takes that line, and it takes one
// everywhere.
void TestNearestLine::readOutAndDisplacementPickTheSameLine() {
    m_form->type(TypicalFields);
    m_form->click(u"cmd1"_s);
    m_form->click(u"cmd3"_s);
    m_form->field(u"txt7"_s)->setText(u"8"_s);
    m_form->field(u"txt8"_s)->setText(u"-0.5"_s);
    m_form->click(u"cmd3"_s);
    PictureBox& pic1 = *m_form->pic1();
    const VelocityLines& lines = m_form->velocityLines();
    displacement().setDialogRunner([](DisplacementDialog& dialog) {
        dialog.fromField().setText(u"0"_s);
        dialog.toField().setText(u"1"_s);
        dialog.accept();
        return true;
    });

    // The lines meet at t = 6, v = 5; at t = 4 they are at 4 and 6, some 50 pixels apart.
    QList<QPoint> places;
    const QPoint low = *pic1.pixelOf(4, 4), high = *pic1.pixelOf(4, 6);
    for (int row = high.y() - 3; row <= low.y() + 3; ++row)
        places << QPoint(low.x(), row);
    const QPoint crossing = *pic1.pixelOf(6, 5);
    for (int column = crossing.x() - 8; column <= crossing.x() + 8; ++column)
        places << QPoint(column, crossing.y() - 2);
    int named = 0;
    for (const QPoint place : places) {
        const QString where = u"at %1,%2"_s.arg(place.x()).arg(place.y());
        displacement().askFromKeyboard(place);
        QVERIFY2(displacement().layer().shading(), qPrintable(where));
        const VelocityLineValues taken = displacement().layer().shading()->line;
        readOut().showKeyboardPlace(place);
        const QString text = readOut().text();
        const QRegularExpressionMatch on =
            QRegularExpression(u"на линии (\\d+): v = "_s).match(text);
        if (!on.hasMatch())
            continue;
        ++named;
        const qsizetype number = on.captured(1).toInt();
        QVERIFY2(number >= 1 && number <= 2, qPrintable(where + u": "_s + text));
        QCOMPARE(lines.lines()[std::size_t(number - 1)].values, taken);
    }
    // Both lines are named along the column, and both ways across the crossing.
    QVERIFY2(named >= 14, qPrintable(QString::number(named)));
}

// Axes drawn again to tMax 20 without a clear: the line drawn in the window to 10 keeps its pixels,
// and the read-out there and the shading under it follow those pixels, not the new window's.
void TestNearestLine::readAndShadedThroughTheLinesOwnWindow() {
    m_form->type(TypicalFields);
    m_form->click(u"cmd1"_s);
    m_form->click(u"cmd3"_s);
    PictureBox& pic1 = *m_form->pic1();
    const QSize area = pic1.areaSize();
    const QPoint atFour = ShownForm1::pixelIn(10, 10, 4, 4, area);
    m_form->field(u"txt2"_s)->setText(u"20"_s);
    m_form->click(u"cmd1"_s);
    QCOMPARE(pic1.snapshot().pixel(atFour), PlotColor.toRgb());

    readOut().showKeyboardPlace(atFour);
    const QString text = readOut().text();
    QVERIFY2(text.contains(u"на линии v = 4,0"_s), qPrintable(text));

    displacement().show(m_form->velocityLines().lines().back().values, {0, 4});
    const QImage shaded = pic1.composedSnapshot();
    const QImage plain = pic1.snapshot();
    // Between the line's own pixel at t = 2 (v = 3) and its own v = 0, not the new window's t.
    const QPoint atTwo = ShownForm1::pixelIn(10, 10, 2, 3, area);
    const QPoint justBelow = atTwo + QPoint(0, 3);
    const QPoint justAbove = atTwo - QPoint(0, 3);
    QVERIFY(plain.pixel(justBelow) == White.toRgb());
    QVERIFY(shaded.pixel(justBelow) != White.toRgb());
    QCOMPARE(shaded.pixel(justAbove), White.toRgb());
    // Past the line's own t = 4, where the new window's t = 4 lies further right, untinted.
    const QPoint pastFour = ShownForm1::pixelIn(10, 10, 5, 1, area);
    QCOMPARE(shaded.pixel(pastFour), plain.pixel(pastFour));
}

QTEST_MAIN(TestNearestLine)
#include "tst_nearestline.moc"
