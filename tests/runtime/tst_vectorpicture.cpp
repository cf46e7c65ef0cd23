// VectorPicture against the screen: painted at the area's own size it gives pic1's pixels, its
// shapes are few rectangles rather than one per point, and what was set again is left out below.
#include "plotting/operations.h"
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "runtime/vectorpicture.h"
#include "support/pixels.h"

#include <functional>
#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

using Drawing = std::function<void(Surface&)>;
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(FieldTexts)

namespace {

FieldTexts fields(const QString& tMax, const QString& vMax, const QString& v0, const QString& a) {
    return {.tMax = tMax, .tStep = u"2"_s, .vMax = vMax, .vStep = u"2"_s, .v0 = v0, .a = a};
}

// The fill of each color as the SVG generator writes it: how many rectangles each path holds.
QMap<QString, int> rectanglesByColor(const VectorPicture& picture) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.areaSize());
    {
        QPainter painter(&generator);
        picture.paint(painter, QRectF(QPointF(0, 0), picture.areaSize()), {QFont(), {}, 0});
    }
    QMap<QString, int> found;
    const QRegularExpression group(
        u"<g fill=\"(#[0-9a-f]{6})\"[^>]*>\\s*<path[^>]* d=\"([^\"]*)\""_s);
    for (const auto& match : group.globalMatch(QString::fromUtf8(svg)))
        found[match.captured(1)] += int(match.captured(2).count(u'M'));
    return found;
}

} // namespace

class TestVectorPicture : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { delete m_box; }
    void paintsTheScreensPixels_data();
    void paintsTheScreensPixels();
    void runsOfPixelsAreFewRectangles_data();
    void runsOfPixelsAreFewRectangles();
    void clsTakesAwayWhatItCovers();
    void tooManyLabelsGiveUp();

private:
    PictureBox* m_box = nullptr;
};

void TestVectorPicture::init() {
    m_box = new PictureBox;
    m_box->resize(301, 257);
    m_box->setForeColor(LabelColor);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    m_box->Cls();
}

void TestVectorPicture::paintsTheScreensPixels_data() {
    QTest::addColumn<Drawing>("drawing");
    const FieldTexts typical = fields(u"10"_s, u"10"_s, u"2"_s, u"0.5"_s);
    QTest::newRow("axes, grid and a line") << Drawing([typical](Surface& pic1) {
        DrawAxes(typical, pic1);
        DrawGrid(typical, pic1);
        PlotVelocity(typical, pic1);
    });
    QTest::newRow("a line erased across the axes") << Drawing([typical](Surface& pic1) {
        DrawGrid(typical, pic1);
        PlotVelocity(typical, pic1);
        DrawAxes(typical, pic1);
        EraseVelocity(typical, pic1);
    });
    QTest::newRow("a steep line leaving the area") << Drawing(
        [](Surface& pic1) { PlotVelocity(fields(u"10"_s, u"10"_s, u"-3"_s, u"4"_s), pic1); });
    QTest::newRow("slanted lines, some reaching far out") << Drawing([](Surface& pic1) {
        pic1.Scale(0, 10, 10, 0);
        pic1.Line(1, 1, 9, 7, PlotColor);
        pic1.Line(-1e30f, 5, 5, 9, GridColor);
        pic1.Line(2, 9.5f, 2.5f, -1e20f, AxisColor);
    });
}

// Painted onto an image of the area's own size, the shapes and the text are the screen's pixels.
void TestVectorPicture::paintsTheScreensPixels() {
    QFETCH(Drawing, drawing);
    const EventsHeldBack heldBack;
    drawing(*m_box);
    VectorPicture picture(m_box->areaSize(), WorldMapping(), m_box->foreColor(),
                          m_box->backColor());
    drawing(picture);
    const QImage screen = m_box->snapshot();
    QImage painted(screen.size(), QImage::Format_RGB32);
    painted.setDevicePixelRatio(screen.devicePixelRatio());
    {
        QPainter painter(&painted);
        // Units of the painter are the area's logical pixels, as the screen's text is placed.
        picture.paint(painter,
                      QRectF(QPointF(0, 0), QSizeF(screen.size()) / screen.devicePixelRatio()),
                      {m_box->font(), {}, 0});
    }
    QCOMPARE(pixels(painted), pixels(screen));
}

void TestVectorPicture::runsOfPixelsAreFewRectangles_data() {
    QTest::addColumn<FieldTexts>("line");
    QTest::addColumn<int>("most");
    // Across the whole area at v = 5: one row of pixels.
    QTest::newRow("flat") << fields(u"10"_s, u"10"_s, u"5"_s, u"0"_s) << 1;
    // Rising about 0.4 of a pixel per column: a step of two or three columns a row.
    QTest::newRow("gentle") << fields(u"10"_s, u"10"_s, u"1"_s, u"0.5"_s) << 130;
}

// A line becomes a rectangle per row it runs along, not a shape per point or per pixel.
void TestVectorPicture::runsOfPixelsAreFewRectangles() {
    QFETCH(FieldTexts, line);
    QFETCH(int, most);
    const EventsHeldBack heldBack;
    VectorPicture picture(m_box->areaSize(), WorldMapping(), Black, White);
    PlotVelocity(line, picture);
    const int rectangles = rectanglesByColor(picture).value(u"#ff0000"_s);
    QVERIFY2(rectangles >= 1 && rectangles <= most * m_box->devicePixelRatio(),
             qPrintable(u"%1 rectangles"_s.arg(rectangles)));
    // Erased, the red has no pixel left: nothing of it is under the background's shape.
    EraseVelocity(line, picture);
    QCOMPARE(rectanglesByColor(picture).value(u"#ff0000"_s), 0);
}

void TestVectorPicture::clsTakesAwayWhatItCovers() {
    VectorPicture picture(m_box->areaSize(), WorldMapping(), Black, White);
    const EventsHeldBack heldBack;
    DrawAxes(fields(u"10"_s, u"10"_s, u"2"_s, u"0.5"_s), picture);
    QVERIFY(picture.itemCount() > 10);
    picture.Cls();
    QCOMPARE(picture.itemCount(), std::size_t(0));
    picture.PSet(1, 1);
    QCOMPARE(picture.itemCount(), std::size_t(1));
}

void TestVectorPicture::tooManyLabelsGiveUp() {
    VectorPicture picture(m_box->areaSize(), WorldMapping(), Black, White);
    for (std::uint64_t i = 0; i < VectorPicture::MostLabels; ++i)
        picture.Print(u"1"_s);
    QVERIFY_THROWS_EXCEPTION(VectorPicture::TooMuchToDraw, picture.Print(u"1"_s));
}

QTEST_MAIN(TestVectorPicture)
#include "tst_vectorpicture.moc"
