// The displacement's shading in the real window's picture, pixel by pixel against the line and the
// axis: only pixels that showed the background change, every one between the line and v = 0 in
// the interval does, red above and blue below; the screen and the copy agree, and taking the
// shading away leaves the picture as it was. Run at device pixel ratios 1 and 2.
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "window/graph/displacement/displacementlayer.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/picturetext.h"
#include "window/picture/pagedrawing.h"

#include <cmath>
#include <memory>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stated here rather than taken from the layer, so that a wrong tint shows.
constexpr QRgb Above = 0xFFFFC0C0;
constexpr QRgb Below = 0xFFC0D8FF;
constexpr QRgb Edge = 0xFF808080;
constexpr QRgb WhitePixel = 0xFFFFFFFF;

QImage plain(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// QImage::pixel checks its arguments on every call, which a scan of every pixel cannot afford.
QRgb pixelAt(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

} // namespace

class TestDisplacementLayer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tintLiesBetweenTheLineAndTheAxis_data();
    void tintLiesBetweenTheLineAndTheAxis();
    void worldPointsTintedOrLeft_data();
    void worldPointsTintedOrLeft();
    void takenAwayLeavesThePictureAsItWas();
    void longFormulaIsBrokenToFit();
    void textStandsClearOfTheAxisWithRoomAroundIt();
    void textIsTheTextLaidDownWhole_data();
    void textIsTheTextLaidDownWhole();
    void pageDrawnAgainCarriesTheShading_data();
    void pageDrawnAgainCarriesTheShading();

private:
    void drawLine(const QString& v0, const QString& a);
    QImage composed() const { return plain(m_pic1->composedSnapshot()); }
    QImage onScreen() const { return plain(m_pic1->grab().toImage()); }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    DisplacementMenu* m_displacement = nullptr;
};

void TestDisplacementLayer::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_pic1 = m_form->pic1();
    m_displacement = m_form->findChild<DisplacementMenu*>();
    QVERIFY(m_displacement);
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s});
    m_form->click(u"cmd1"_s);
    m_form->click(u"Command1"_s);
}

void TestDisplacementLayer::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

void TestDisplacementLayer::drawLine(const QString& v0, const QString& a) {
    m_form->field(u"txt7"_s)->setText(v0);
    m_form->field(u"txt8"_s)->setText(a);
    m_form->click(u"cmd3"_s);
}

void TestDisplacementLayer::tintLiesBetweenTheLineAndTheAxis_data() {
    QTest::addColumn<QString>("v0");
    QTest::addColumn<QString>("a");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("dashedEdges"); // edges off the grid show their dashes

    QTest::newRow("above the axis") << u"2"_s << u"0,5"_s << 0.0 << 4.0 << false;
    QTest::newRow("turns at 2") << u"1"_s << u"-0,5"_s << 0.0 << 4.0 << false;
    QTest::newRow("fractional edges, turns") << u"2"_s << u"-0,5"_s << 1.3 << 5.7 << true;
    QTest::newRow("thin band below") << u"-0,5"_s << u"0"_s << 2.5 << 9.5 << true;
    QTest::newRow("steep") << u"0"_s << u"3"_s << 0.5 << 3.25 << true;
}

// Column by column inside the interval: every background pixel strictly between the axis's row
// and the line's nearest pixel is tinted for the sign of v, and nothing beyond the line's farthest
// pixel or across the axis changes; no pixel that was drawn on (axes, grid, labels, the line)
// changes anywhere outside the text's box; no column outside the interval changes.
void TestDisplacementLayer::tintLiesBetweenTheLineAndTheAxis() {
    QFETCH(QString, v0);
    QFETCH(QString, a);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, dashedEdges);
    drawLine(v0, a);
    const VelocityLine line = *m_form->velocityLines().last();
    const QImage before = composed();
    m_displacement->show(line.values, {from, to});
    const QImage after = composed();
    QCOMPARE(onScreen(), after);

    const WorldMapping& mapping = m_pic1->mapping();
    const QRect box = m_displacement->layer().textBox(mapping, m_pic1->composedSnapshot());
    QVERIFY(!box.isEmpty());
    const int axisRow = WorldMapping::nearestPixel(mapping.pixelY(0));
    QMap<int, int> dashesInColumn;
    int firstInside = -1, lastInside = -1;
    for (int x = 0; x < after.width(); ++x) {
        const double t = mapping.worldX(x);
        const bool inside = t >= from && t <= to;
        QList<int> lineRows;
        for (int y = 0; y < after.height(); ++y)
            if (pixelAt(before, x, y) == Red.toRgb())
                lineRows << y;
        for (int y = 0; y < after.height(); ++y) {
            if (box.contains(x, y))
                continue;
            const QRgb was = pixelAt(before, x, y);
            const QRgb is = pixelAt(after, x, y);
            const auto where = [&] { return u"pixel %1,%2 (t = %3)"_s.arg(x).arg(y).arg(t); };
            // The messages are made only on a failure: made for each of a million pixels, they
            // were most of the test's time.
            if (!inside || was != WhitePixel) {
                if (is != was)
                    QFAIL(qPrintable(where() + u" changed"_s));
                continue;
            }
            if (lineRows.isEmpty())
                QFAIL(qPrintable(where() + u": no line in its column"_s));
            const double v = line.values.velocityAt(t);
            const int nearest = v > 0 ? lineRows.last() : lineRows.first();
            const int farthest = v > 0 ? lineRows.first() : lineRows.last();
            const bool between =
                v > 0 ? (y > nearest && y < axisRow) : (y < nearest && y > axisRow);
            const bool beyond =
                v > 0 ? (y < farthest || y > axisRow) : (y > farthest || y < axisRow);
            if (between && is != (v > 0 ? Above : Below) && is != Edge)
                QFAIL(qPrintable(where() + u" not tinted"_s));
            if (beyond && is != was)
                QFAIL(qPrintable(where() + u" tinted beyond the line or the axis"_s));
            if (is == Edge)
                ++dashesInColumn[x];
        }
        if (inside) {
            if (firstInside < 0)
                firstInside = x;
            lastInside = x;
        }
    }
    QVERIFY(firstInside >= 0);
    if (dashedEdges) {
        QVERIFY2(dashesInColumn.value(firstInside) > 0, "no dashes at the interval's start");
        QVERIFY2(dashesInColumn.value(lastInside) > 0, "no dashes at the interval's end");
    }
}

void TestDisplacementLayer::worldPointsTintedOrLeft_data() {
    QTest::addColumn<QString>("v0");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRgb>("expected");

    QTest::newRow("under the rising line") << u"2"_s << u"0,5"_s << QPointF(2.5, 1.5) << Above;
    QTest::newRow("over the rising line") << u"2"_s << u"0,5"_s << QPointF(2.5, 3.5) << WhitePixel;
    QTest::newRow("after the interval") << u"2"_s << u"0,5"_s << QPointF(5.5, 1.5) << WhitePixel;
    QTest::newRow("before the turn") << u"1"_s << u"-0,5"_s << QPointF(1.5, 0.1) << Above;
    QTest::newRow("after the turn") << u"1"_s << u"-0,5"_s << QPointF(3.5, -0.25) << Below;
    QTest::newRow("over the line, before the turn")
        << u"1"_s << u"-0,5"_s << QPointF(1.5, 0.5) << WhitePixel;
    QTest::newRow("under the line, after the turn")
        << u"1"_s << u"-0,5"_s << QPointF(3.5, -0.9) << WhitePixel;
}

// Shaded from 0 to 4, on the screen and in the copy alike.
void TestDisplacementLayer::worldPointsTintedOrLeft() {
    QFETCH(QString, v0);
    QFETCH(QString, a);
    QFETCH(QPointF, point);
    QFETCH(QRgb, expected);
    drawLine(v0, a);
    m_displacement->show(m_form->velocityLines().last()->values, {0, 4});
    const std::optional<QPoint> pixel = m_pic1->pixelOf(point.x(), point.y());
    QVERIFY(pixel);
    QCOMPARE(composed().pixel(*pixel), expected);
    QCOMPARE(onScreen().pixel(*pixel), expected);
}

void TestDisplacementLayer::takenAwayLeavesThePictureAsItWas() {
    drawLine(u"1"_s, u"-0,5"_s);
    const QImage before = composed();
    QCOMPARE(onScreen(), before);
    m_displacement->show(m_form->velocityLines().last()->values, {0.5, 3.5});
    QVERIFY(composed() != before);
    m_displacement->removeAction().trigger();
    QCOMPARE(composed(), before);
    QCOMPARE(onScreen(), before);
    QVERIFY(!m_displacement->removeAction().isEnabled());
}

// Six digits of every number make the formula wider than a narrow area: it is broken before an
// " = " or a " − " and goes on indented, inside the area, with nothing lost.
void TestDisplacementLayer::longFormulaIsBrokenToFit() {
    m_pic1->resize(400, m_pic1->height());
    m_form->click(u"cmd1"_s);
    drawLine(u"1,23457"_s, u"0,123457"_s);
    m_displacement->show(m_form->velocityLines().last()->values, {1.23457, 9.87654});
    // At the area's own ratio, as it is painted.
    const QImage picture = m_pic1->composedSnapshot();
    const DisplacementLayer& layer = m_displacement->layer();
    const QStringList text = layer.shading()->text;
    const QStringList lines = layer.textLines(m_pic1->mapping(), picture);
    QVERIFY2(lines.size() > text.size(), qPrintable(lines.join(u'\n')));
    QVERIFY(
        QRect(QPoint(0, 0), picture.size()).contains(layer.textBox(m_pic1->mapping(), picture)));
    QString joined = lines.join(u'\n');
    joined.replace(u"\n    "_s, u" "_s);
    QCOMPARE(joined, text.join(u'\n'));
}

// The box of the formula leaves a clear column between itself and the v axis, and a clear ring
// of white around its text, so that neither the axis nor a grid line runs into the words.
void TestDisplacementLayer::textStandsClearOfTheAxisWithRoomAroundIt() {
    drawLine(u"2"_s, u"0,5"_s);
    m_displacement->show(m_form->velocityLines().last()->values, {0, 4});
    const QImage after = composed();
    const QRect box =
        m_displacement->layer().textBox(m_pic1->mapping(), m_pic1->composedSnapshot());
    const int axisColumn = WorldMapping::nearestPixel(m_pic1->mapping().pixelX(0));
    QVERIFY2(box.left() > axisColumn + 1,
             qPrintable(u"box from %1, axis at %2"_s.arg(box.left()).arg(axisColumn)));
    const int ring = m_pic1->devicePixelRatio();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool edge = x < box.left() + ring || x > box.right() - ring ||
                              y < box.top() + ring || y > box.bottom() - ring;
            if (edge && pixelAt(after, x, y) != WhitePixel)
                QFAIL(qPrintable(u"text at %1,%2 on the box's edge"_s.arg(x).arg(y)));
        }
}

void TestDisplacementLayer::textIsTheTextLaidDownWhole_data() {
    QTest::addColumn<QString>("v0");
    QTest::addColumn<QString>("a");
    QTest::newRow("upper left") << u"2"_s << u"0,5"_s;
    QTest::newRow("long numbers") << u"1,23457"_s << u"0,123457"_s;
    QTest::newRow("below a line along the top") << u"9,5"_s << u"0"_s;
}

// On screen the formula's box is, pixel for pixel, its lines written on white in an image at the
// picture's resolution and laid down whole, as the shading showed them before it was painted as
// shapes and text.
void TestDisplacementLayer::textIsTheTextLaidDownWhole() {
    QFETCH(QString, v0);
    QFETCH(QString, a);
    drawLine(v0, a);
    m_displacement->show(m_form->velocityLines().last()->values, {0.5, 3.5});
    const QImage picture = m_pic1->composedSnapshot();
    const DisplacementLayer& layer = m_displacement->layer();
    const QRect box = layer.textBox(m_pic1->mapping(), picture);
    QImage laidDown = ImageLike(picture, box.size());
    laidDown.fill(Qt::white);
    {
        QPainter painter(&laidDown);
        const QFontMetricsF metrics(m_pic1->font(), &laidDown);
        const qreal ratio = picture.devicePixelRatio();
        painter.setFont(m_pic1->font());
        painter.setPen(m_pic1->foreColor().toQColor());
        // A quarter of a line between the box's edge and the text, in whole pixels.
        const qreal padding = std::lround(0.25 * metrics.height() * ratio) / ratio;
        qreal baseline = padding + metrics.ascent();
        for (const QString& line : layer.textLines(m_pic1->mapping(), picture)) {
            painter.drawText(QPointF(padding, baseline), line);
            baseline += metrics.height();
        }
    }
    QCOMPARE(onScreen().copy(box), plain(laidDown));
    QCOMPARE(composed().copy(box), plain(laidDown));
}

void TestDisplacementLayer::pageDrawnAgainCarriesTheShading_data() {
    QTest::addColumn<PageInk>("ink");
    QTest::addColumn<QRgb>("above");
    QTest::addColumn<QRgb>("below");
    QTest::newRow("colour") << PageInk::Colour << Above << Below;
    // The two tints have one lightness; in grey they stay apart, and apart from the grid's grey.
    QTest::newRow("grey") << PageInk::Grey << QRgb(0xFFDCDCDC) << QRgb(0xFFB0B0B0);
}

// A PDF or a print draws the picture again as shapes, to be painted at the page's resolution; the
// shading comes along, over the same world points.
void TestDisplacementLayer::pageDrawnAgainCarriesTheShading() {
    QFETCH(PageInk, ink);
    QFETCH(QRgb, above);
    QFETCH(QRgb, below);
    drawLine(u"1"_s, u"-0,5"_s);
    m_displacement->show(m_form->velocityLines().last()->values, {0, 4});
    const PagePicture page =
        TakePagePicture(*m_pic1, m_form->drawingRecord(), m_form->velocityLines());
    QVERIFY(page.paintVectors);
    constexpr int Cell = 6;
    const QSize area = m_pic1->areaSize();
    QImage drawn(area * Cell, QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        page.paintVectors(painter, QRectF(QPointF(0, 0), QSizeF(drawn.size())), 0, ink);
    }
    // The middle of the page's cell for the screen's pixel of each point.
    const auto onPage = [&](double t, double v) {
        const QPoint pixel = *m_pic1->pixelOf(t, v);
        return drawn.pixel(pixel * Cell + QPoint(Cell / 2, Cell / 2));
    };
    QCOMPARE(onPage(1.5, 0.1), above);
    QCOMPARE(onPage(3.5, -0.25), below);
    QCOMPARE(onPage(1.5, 0.5), WhitePixel);
    QCOMPARE(onPage(3.5, -0.9), WhitePixel);
    QCOMPARE(onPage(5.5, -0.1), WhitePixel);
}

QTEST_MAIN(TestDisplacementLayer)
#include "tst_displacementlayer.moc"
