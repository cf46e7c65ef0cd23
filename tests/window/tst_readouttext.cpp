// What the read-out says of a place: the decimals a pixel calls for, the roundest number in the
// pixel (the axes and grid lines read as drawn, at device pixel ratios 1 and 2, every column and
// row of the area reading inside itself), and the value of a velocity line drawn through it.
#include "runtime/worldmapping.h"
#include "window/graph/readout/readouttext.h"
#include "window/graph/velocitylines.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// pic1's area in device pixels at each device pixel ratio.
QSize areaAt(int ratio) {
    // An area of 611 by 553 pixels has 610 and 552 steps between its outer pixel centres, and 1221
    // and 1105 steps at ratio 2. Those are the divisors in the rows below.
    return QSize(611, 553) * ratio;
}
// The world window of axes tMax / vMax, as DrawAxes sets it.
WorldMapping axes(double tMax, double vMax, int ratio) {
    // The arguments run left, top, right, bottom: t goes from -1 at column 0 to tMax at the last
    // column, v from vMax at row 0 down to -1 at the last row. With a positive vMax the world step
    // per row is therefore negative.
    return WorldMapping(-1, vMax, tMax, -1, areaAt(ratio));
}
// The signs are kept, so the height is negative wherever v grows upwards. Do not use it as a plain
// size without taking the magnitude.
QSizeF worldPerPixel(const WorldMapping& mapping) {
    return {mapping.worldPerPixelX(), mapping.worldPerPixelY()};
}
// What the read-out shows at the device pixel world point (t, v) is drawn on.
QString shownAtPixelOf(const WorldMapping& mapping, int ratio, double t, double v) {
    const std::optional<QPoint> pixel = mapping.pixelOf(t, v, areaAt(ratio));
    // A point off the area has no pixel to read. Returning a word makes that case an ordinary text
    // mismatch in the failing row.
    if (!pixel)
        return u"outside"_s;
    // The text comes from the pixel alone, not from t and v, so a match shows that rounding found
    // the drawn number again.
    return readOutParts(readingAt(mapping, *pixel)).joined();
}

} // namespace

class TestReadOutText : public QObject {
    Q_OBJECT
private slots:
    void decimalsRule_data();
    void decimalsRule();
    void roundestInPixel_data();
    void roundestInPixel();
    void readsWhatIsDrawnThere_data();
    void readsWhatIsDrawnThere();
    void everyPixelReadsInsideItself_data();
    void everyPixelReadsInsideItself();
    void textOfAReading_data();
    void textOfAReading();
    void velocityOnALineNearby_data();
    void velocityOnALineNearby();
    void aLineExactlyAtTheReach_data();
    void aLineExactlyAtTheReach();
};

void TestReadOutText::decimalsRule_data() {
    QTest::addColumn<double>("worldPerPixel");
    QTest::addColumn<int>("decimals");
    QTest::newRow("0,018") << 0.018 << 2;
    QTest::newRow("1,6") << 1.6 << 0;
    QTest::newRow("t of axes 10 / 2: 11 over 610 pixels") << 11.0 / 610 << 2;
    QTest::newRow("v of axes 10 / 2: 11 over 552 pixels, upwards") << -11.0 / 552 << 2;
    QTest::newRow("t of axes 1000 / 100: 1001 over 610") << 1001.0 / 610 << 0;
    QTest::newRow("v of axes 100 / 10: 101 over 552") << -101.0 / 552 << 1;
    QTest::newRow("axes 10 at device pixel ratio 2: 11 over 1221") << 11.0 / 1221 << 3;
    QTest::newRow("exactly 0,1") << 0.1 << 1;
    // vMax −0,99448 over 552 rows: a pixel of 10^-5 that the mapping's quotient puts a hair below.
    QTest::newRow("10^-5 a hair below, as the mapping works it out")
        << 1.0 / (552 / (-1 - -0.99448)) << 5;
    QTest::newRow("just under 0,1") << 0.0999 << 2;
    QTest::newRow("exactly 1") << 1.0 << 0;
    QTest::newRow("0,01") << 0.01 << 2;
    QTest::newRow("1000") << 1000.0 << 0;
    QTest::newRow("finer than a double's digits") << 1e-20 << 15;
}

void TestReadOutText::decimalsRule() {
    QFETCH(double, worldPerPixel);
    QFETCH(int, decimals);
    QCOMPARE(readingDecimals(worldPerPixel), decimals);
}

void TestReadOutText::roundestInPixel_data() {
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("worldPerPixel");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("0 before a hundredth") << -0.0036 << 0.018 << 2 << 0.0;
    QTest::newRow("2 from below") << 1.9928 << 0.018 << 2 << 2.0;
    QTest::newRow("2 from above") << 2.0072 << 0.018 << 2 << 2.0;
    QTest::newRow("a tenth before a hundredth") << 2.105 << 0.018 << 2 << 2.1;
    QTest::newRow("the hundredth nearest the centre") << 2.012 << 0.018 << 2 << 2.01;
    QTest::newRow("upwards v: 0") << 0.004 << -0.02 << 2 << 0.0;
    QTest::newRow("upwards v: 3,1") << 3.1049 << -0.02 << 2 << 3.1;
    QTest::newRow("whole hundreds") << 500.4 << 1001.0 / 610 << 0 << 500.0;
    QTest::newRow("ten to one decimal") << 49.96 << -101.0 / 552 << 1 << 50.0;
    QTest::newRow("negative") << -0.995 << 0.018 << 2 << -1.0;
    // A pixel holds its near edge and not its far one, as the drawing rounds halves.
    QTest::newRow("0 on the near edge") << 0.25 << 0.5 << 1 << 0.0;
    QTest::newRow("1 on the far edge") << 0.75 << 0.5 << 1 << 0.8;
    QTest::newRow("upwards: 0 on the far edge") << 0.25 << -0.5 << 1 << 0.3;
    QTest::newRow("huge") << 1.04e300 << 1e299 << 0 << 1e300;
    // Its far edge lies beyond the doubles: no power of ten to try, and no undefined conversion.
    QTest::newRow("reach beyond the doubles") << 1.7e308 << -1.7e307 << 0 << 1.7e308;
    QTest::newRow("an empty window reads nothing") << 2.37 << qQNaN() << 15 << qQNaN();
}

void TestReadOutText::roundestInPixel() {
    QFETCH(double, centre);
    QFETCH(double, worldPerPixel);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // Eleven pixels, the first centred on `centre`.
    const WorldMapping mapping(centre, 0, centre + 10 * worldPerPixel, 1, QSize(11, 2));
    // The leading :: is needed, since inside the class the plain name means this test slot and not
    // the function under test.
    QCOMPARE(::roundestInPixel(mapping, Qt::Horizontal, 0, decimals), expected);
}

// With axes 10 / 2 the axes, a grid line, the line's first point and the far corner read as they
// were drawn; also after another Scale, and at device pixel ratio 2.
void TestReadOutText::readsWhatIsDrawnThere_data() {
    QTest::addColumn<double>("tMax");
    QTest::addColumn<double>("vMax");
    QTest::addColumn<QPointF>("drawn");
    // The first text is for ratio 1, the second for ratio 2. For axes 10 the steps shrink from
    // about 0.018 and 0.020 to just under 0.01, hence one more decimal.
    QTest::addColumn<QString>("expected1");
    QTest::addColumn<QString>("expected2");
    QTest::newRow("the axes' crossing")
        << 10.0 << 10.0 << QPointF(0, 0) << u"t = 0,00 с   v = 0,00 м/с"_s
        << u"t = 0,000 с   v = 0,000 м/с"_s;
    QTest::newRow("grid crossing t = 2, v = 4")
        << 10.0 << 10.0 << QPointF(2, 4) << u"t = 2,00 с   v = 4,00 м/с"_s
        << u"t = 2,000 с   v = 4,000 м/с"_s;
    QTest::newRow("the line's first point, v0 = 2")
        << 10.0 << 10.0 << QPointF(0, 2) << u"t = 0,00 с   v = 2,00 м/с"_s
        << u"t = 0,000 с   v = 2,000 м/с"_s;
    QTest::newRow("the corner at t = 10")
        << 10.0 << 10.0 << QPointF(10, -1) << u"t = 10,00 с   v = -1,00 м/с"_s
        << u"t = 10,000 с   v = -1,000 м/с"_s;
    QTest::newRow("the corner at v = 10")
        << 10.0 << 10.0 << QPointF(-1, 10) << u"t = -1,00 с   v = 10,00 м/с"_s
        << u"t = -1,000 с   v = 10,000 м/с"_s;
    // The two directions have their own decimals: 1001 / 610 is 1.64 and gives none, 101 / 552 is
    // 0.18 and gives one. Ratio 2 halves both steps and adds a decimal to each.
    QTest::newRow("axes 1000 / 100: t = 700, v = 30")
        << 1000.0 << 100.0 << QPointF(700, 30) << u"t = 700 с   v = 30,0 м/с"_s
        << u"t = 700,0 с   v = 30,00 м/с"_s;
    // The v step is 4 / 552, about 0.0072, so v has three decimals already at ratio 1. At ratio 2
    // it is about 0.0036, which still gives three.
    QTest::newRow("axes 7 / 3: t = 0,5, v = 1,5")
        << 7.0 << 3.0 << QPointF(0.5, 1.5) << u"t = 0,50 с   v = 1,500 м/с"_s
        << u"t = 0,500 с   v = 1,500 м/с"_s;
}

void TestReadOutText::readsWhatIsDrawnThere() {
    QFETCH(double, tMax);
    QFETCH(double, vMax);
    QFETCH(QPointF, drawn);
    QFETCH(QString, expected1);
    QFETCH(QString, expected2);
    QCOMPARE(shownAtPixelOf(axes(tMax, vMax, 1), 1, drawn.x(), drawn.y()), expected1);
    QCOMPARE(shownAtPixelOf(axes(tMax, vMax, 2), 2, drawn.x(), drawn.y()), expected2);
}

// What a pixel reads is drawn on that very pixel, and at the decimals its size calls for: no
// number is shown for a place it does not lie in.
void TestReadOutText::everyPixelReadsInsideItself_data() {
    QTest::addColumn<double>("tMax");
    QTest::addColumn<double>("vMax");
    QTest::addColumn<int>("ratio");
    for (const int ratio : {1, 2}) {
        QTest::addRow("axes 10 / 10 at ratio %d", ratio) << 10.0 << 10.0 << ratio;
        QTest::addRow("axes 1000 / 100 at ratio %d", ratio) << 1000.0 << 100.0 << ratio;
        QTest::addRow("axes 3 / 0,5 at ratio %d", ratio) << 3.0 << 0.5 << ratio;
        // Negative maxima turn both directions round: t falls from -1 to -5 along the columns and
        // v rises from -3 to -1 down the rows.
        QTest::addRow("negative axes -5 / -3 at ratio %d", ratio) << -5.0 << -3.0 << ratio;
    }
}

void TestReadOutText::everyPixelReadsInsideItself() {
    QFETCH(double, tMax);
    QFETCH(double, vMax);
    QFETCH(int, ratio);
    const WorldMapping mapping = axes(tMax, vMax, ratio);
    const QSize area = areaAt(ratio);
    const QSizeF pixel = worldPerPixel(mapping);
    const int tDecimals = readingDecimals(pixel.width());
    const int vDecimals = readingDecimals(pixel.height());
    // One unit of the last decimal shown, for example 0.01 for two decimals.
    const double tUnit = std::pow(10.0, -tDecimals);
    const double vUnit = std::pow(10.0, -vDecimals);
    for (int column = 0; column < area.width(); ++column) {
        const double t = readingAt(mapping, QPoint(column, 0)).t;
        // The reading must map back to the column it came from. A number rounded across the
        // pixel's edge would land on a neighbour and fail here.
        QVERIFY2(WorldMapping::nearestPixel(mapping.pixelX(t)) == column,
                 qPrintable(u"column %1 reads t = %2"_s.arg(column).arg(t, 0, 'g', 17)));
        // A reading must be a whole number of units. The tolerance is there because 0.01 and its
        // like are not exact in a double, so the quotient can miss the integer by a hair.
        QVERIFY2(std::abs(t / tUnit - std::round(t / tUnit)) < 1e-6,
                 qPrintable(u"column %1 reads t = %2"_s.arg(column).arg(t, 0, 'g', 17)));
    }
    for (int row = 0; row < area.height(); ++row) {
        const double v = readingAt(mapping, QPoint(0, row)).v;
        QVERIFY2(WorldMapping::nearestPixel(mapping.pixelY(v)) == row,
                 qPrintable(u"row %1 reads v = %2"_s.arg(row).arg(v, 0, 'g', 17)));
        QVERIFY2(std::abs(v / vUnit - std::round(v / vUnit)) < 1e-6,
                 qPrintable(u"row %1 reads v = %2"_s.arg(row).arg(v, 0, 'g', 17)));
    }
}

void TestReadOutText::textOfAReading_data() {
    QTest::addColumn<QPointF>("world");
    QTest::addColumn<QSizeF>("worldPerPixel");
    QTest::addColumn<double>("onLine"); // NaN: no line there
    QTest::addColumn<QString>("expected");
    const double none = qQNaN();
    QTest::newRow("axes 10 / 2") << QPointF(4.2499, 3.1) << QSizeF(11.0 / 610, -11.0 / 552) << none
                                 << u"t = 4,25 с   v = 3,10 м/с"_s;
    QTest::newRow("axes 1000 / 100: whole t, tenths of v")
        << QPointF(500.4, 49.96) << QSizeF(1001.0 / 610, -101.0 / 552) << none
        << u"t = 500 с   v = 50,0 м/с"_s;
    QTest::newRow("-0 and residue") << QPointF(-0.001, 0.30000000000000004) << QSizeF(0.018, -0.02)
                                    << none << u"t = 0,00 с   v = 0,30 м/с"_s;
    QTest::newRow("negative") << QPointF(-1, -0.5) << QSizeF(0.5, -0.05) << none
                              << u"t = -1,0 с   v = -0,50 м/с"_s;
    // A line's value is a v: it takes v's decimals, whichever axis resolves more.
    QTest::newRow("a line's value, t whole and v in tenths")
        << QPointF(500.4, 49.96) << QSizeF(1001.0 / 610, -101.0 / 552) << 37.26
        << u"t = 500 с   v = 50,0 м/с   на линии v = 37,3 м/с"_s;
    QTest::newRow("a line's value, t in hundredths and v whole")
        << QPointF(4.2499, 500.4) << QSizeF(11.0 / 610, -1001.0 / 552) << 4.44
        << u"t = 4,25 с   v = 500 м/с   на линии v = 4 м/с"_s;
}

void TestReadOutText::textOfAReading() {
    QFETCH(QPointF, world);
    QFETCH(QSizeF, worldPerPixel);
    QFETCH(double, onLine);
    QFETCH(QString, expected);
    // Three pixels, the middle one centred on `world`.
    const WorldMapping mapping(
        world.x() - worldPerPixel.width(), world.y() - worldPerPixel.height(),
        world.x() + worldPerPixel.width(), world.y() + worldPerPixel.height(), QSize(3, 3));
    Reading reading = readingAt(mapping, QPoint(1, 1));
    if (!std::isnan(onLine))
        reading.onLine = onLine;
    QCOMPARE(readOutParts(reading).joined(), expected);
}

// The line for v0 = 2, a = 0,5 drawn over axes 10 / 2; the place is `above` device pixels above
// the pixel of t = 4 on it.
void TestReadOutText::velocityOnALineNearby_data() {
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("above");
    QTest::addColumn<double>("tMax");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("expected");
    for (const int ratio : {1, 2}) {
        // The second of two lines, by its number.
        const QString on =
            ratio == 1 ? u"   на линии 2: v = 4,00 м/с"_s : u"   на линии 2: v = 4,000 м/с"_s;
        // The line's slope makes 3 pixels across it about 3,3 pixels upwards.
        QTest::addRow("on it, ratio %d", ratio) << ratio << 0 << 10.0 << false << on;
        QTest::addRow("3 above, ratio %d", ratio) << ratio << 3 * ratio << 10.0 << false << on;
        QTest::addRow("3 below, ratio %d", ratio) << ratio << -3 * ratio << 10.0 << false << on;
        QTest::addRow("4 above, ratio %d", ratio)
            << ratio << 4 * ratio << 10.0 << false << QString();
        QTest::addRow("v0 and a hidden, ratio %d", ratio)
            << ratio << 0 << 10.0 << true << u"   на линии 2"_s;
        QTest::addRow("hidden, 3 below, ratio %d", ratio)
            << ratio << -3 * ratio << 10.0 << true << u"   на линии 2"_s;
        QTest::addRow("hidden, 4 above, ratio %d", ratio)
            << ratio << 4 * ratio << 10.0 << true << QString();
        QTest::addRow("hidden, past the line's end, ratio %d", ratio)
            << ratio << 0 << 3.99 << true << QString();
        QTest::addRow("past the line's end, ratio %d", ratio)
            << ratio << 0 << 3.99 << false << QString();
    }
}

void TestReadOutText::velocityOnALineNearby() {
    QFETCH(int, ratio);
    QFETCH(int, above);
    QFETCH(double, tMax);
    QFETCH(bool, hidden);
    QFETCH(QString, expected);
    const auto line = [](double tMax, const QString& v0, const QString& a) {
        return PictureEvent{
            .kind = PictureEventKind::VelocityLine,
            .fields = {.tMax = QString::number(tMax, 'g', 17), .vMax = u"10"_s, .v0 = v0, .a = a},
            .end = DrawingEnd::Whole};
    };
    VelocityLines lines;
    lines.follow({{line(10, u"-3"_s, u"1"_s), line(tMax, u"2"_s, u"0.5"_s)}});
    lines.setInitialValuesHidden(hidden);
    const WorldMapping mapping = axes(10, 10, ratio);
    const std::optional<QPoint> onLine = mapping.pixelOf(4, 4, areaAt(ratio));
    QVERIFY(onLine);
    const QPoint pixel = *onLine - QPoint(0, above);
    Reading reading = readingAt(mapping, pixel);
    const QString pointer = readOutParts(reading).joined();
    if (const auto line = lineNear(lines, pixel, areaAt(ratio), 3.0 * ratio)) {
        reading.onLine = line->v;
        reading.onConcealedLine = !line->v;
        reading.onLineNumber = line->number;
    }
    const QString text = readOutParts(reading).joined();
    QCOMPARE(text, pointer + expected);
}

void TestReadOutText::aLineExactlyAtTheReach_data() {
    QTest::addColumn<int>("above");
    QTest::addColumn<double>("reach");
    QTest::addColumn<bool>("shown");
    QTest::newRow("on it") << 0 << 0.0 << true;
    QTest::newRow("exactly at the reach") << 3 << 3.0 << true;
    QTest::newRow("a hair beyond it") << 3 << 2.999 << false;
    QTest::newRow("below, exactly at the reach") << -3 << 3.0 << true;
}

// A flat line v = 4 over axes 9 / 9 on 101 by 101 pixels: ten pixels a unit, the line on the
// centres of row 50, so that a place `above` rows off lies exactly that far from it.
void TestReadOutText::aLineExactlyAtTheReach() {
    QFETCH(int, above);
    QFETCH(double, reach);
    QFETCH(bool, shown);
    VelocityLines lines;
    lines.follow(
        {{PictureEvent{.kind = PictureEventKind::VelocityLine,
                       .fields = {.tMax = u"9"_s, .vMax = u"9"_s, .v0 = u"4"_s, .a = u"0"_s},
                       .end = DrawingEnd::Whole}}});
    const QSize area(101, 101);
    QCOMPARE(WorldMapping(-1, 9, 9, -1, area).pixelY(4), 50.0);
    const std::optional<LineNearPlace> line = lineNear(lines, QPoint(50, 50 - above), area, reach);
    QCOMPARE(line.has_value(), shown);
    if (line)
        QCOMPARE(line->v, 4.0);
}

// The moc include has to follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestReadOutText)
#include "tst_readouttext.moc"
