// PictureBox pixels: where world points land, lines, printed text, clearing, and that what is
// drawn survives repainting. Run at device pixel ratios 1 and 2, so sizes come from the image.
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "support/pixels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Points other than the background color.
QList<QPoint> drawnPixels(const PictureBox& box) {
    return pixelsOtherThan(box.snapshot(), box.backColor());
}

// What a widget has repainted since this began watching it: all the screen learns of its pixels.
class Repaints : public QObject {
public:
    explicit Repaints(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { delete m_box; }
    void pointLandsOnItsPixel_data();
    void pointLandsOnItsPixel();
    void pointsOutsideDrawNothing_data();
    void pointsOutsideDrawNothing();
    void emptyOrNonFiniteWindowDrawsNothing_data();
    void emptyOrNonFiniteWindowDrawsNothing();
    void lineCoversItsPixels();
    void linesReachingFarOutsideAreClipped();
    void printWritesRightAndBelowThePoint();
    void aLonePrintRepaintsEveryPixelItChanges_data();
    void aLonePrintRepaintsEveryPixelItChanges();
    void clsFillsAndKeepsTheWorldWindow();
    void snapshotKeepsItsPixels_data();
    void snapshotKeepsItsPixels();
    void printFollowsFontAndColorChanges_data();
    void printFollowsFontAndColorChanges();
    void repaintShowsTheImageAndComesOncePerFrame();
    void aFinishedDrawingIsShownAtOnce_data();
    void aFinishedDrawingIsShownAtOnce();

private:
    // Waits for the first paint and for the repaint of init's clearing, so that a repaint counted
    // afterwards is the test's own.
    void showWhatInitDrew() {
        QTRY_VERIFY(m_box->paintCount() > 0);
        const int exposed = m_box->paintCount();
        QTRY_VERIFY(m_box->paintCount() > exposed);
    }
    int width() const { return m_box->areaSize().width(); }
    int height() const { return m_box->areaSize().height(); }
    PictureBox* m_box = nullptr;
};

void TestPictureBox::init() {
    m_box = new PictureBox;
    m_box->resize(Pic1Size);
    m_box->setForeColor(Blue);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    m_box->Cls();
    m_box->Scale(-1, 10, 10, -1);
}

void TestPictureBox::pointLandsOnItsPixel_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("column"); // as a fraction of the last column
    QTest::addColumn<double>("row");    // as a fraction of the last row
    QTest::newRow("top-left corner") << -1.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("top-right corner") << 10.0 << 10.0 << 1.0 << 0.0;
    QTest::newRow("bottom-left corner") << -1.0 << -1.0 << 0.0 << 1.0;
    QTest::newRow("bottom-right corner") << 10.0 << -1.0 << 1.0 << 1.0;
    QTest::newRow("top edge") << 4.5 << 10.0 << 0.5 << 0.0;
    QTest::newRow("bottom edge") << 4.5 << -1.0 << 0.5 << 1.0;
    QTest::newRow("left edge") << -1.0 << 4.5 << 0.0 << 0.5;
    QTest::newRow("right edge") << 10.0 << 4.5 << 1.0 << 0.5;
    QTest::newRow("origin") << 0.0 << 0.0 << 1.0 / 11 << 10.0 / 11;
}

void TestPictureBox::pointLandsOnItsPixel() {
    QFETCH(double, t);
    QFETCH(double, v);
    QFETCH(double, column);
    QFETCH(double, row);
    m_box->PSet(float(t), float(v), Red);
    const QPoint expected(int(std::lround(column * (width() - 1))),
                          int(std::lround(row * (height() - 1))));
    QCOMPARE(drawnPixels(*m_box), QList<QPoint>{expected});
    QCOMPARE(m_box->snapshot().pixel(expected), Red.toRgb());
    QCOMPARE(m_box->pixelOf(t, v), std::optional<QPoint>(expected));

    m_box->PSet(float(t), float(v)); // without a color: ForeColor
    QCOMPARE(m_box->snapshot().pixel(expected), Blue.toRgb());
}

void TestPictureBox::pointsOutsideDrawNothing_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("v");
    QTest::addColumn<bool>("textCanReach"); // text runs right and down into the area
    QTest::newRow("right of the area") << 10.05 << 5.0 << false;
    QTest::newRow("left of the area") << -1.05 << 5.0 << true;
    QTest::newRow("just above") << 5.0 << 10.1 << true;
    QTest::newRow("below") << 5.0 << -1.5 << false;
    QTest::newRow("far away") << -1e30 << 1e30 << false;
    QTest::newRow("largest float") << double(std::numeric_limits<float>::max()) << 0.0 << false;
    QTest::newRow("infinite") << -Inf << 0.0 << false;
    QTest::newRow("not a number") << 0.0 << NaN << false;
}

void TestPictureBox::pointsOutsideDrawNothing() {
    QFETCH(double, t);
    QFETCH(double, v);
    QFETCH(bool, textCanReach);
    m_box->PSet(float(t), float(v), Red);
    QCOMPARE(drawnPixels(*m_box), QList<QPoint>());
    QCOMPARE(m_box->pixelOf(t, v), std::nullopt);
    m_box->Print(QStringLiteral("88"));
    QCOMPARE(drawnPixels(*m_box).isEmpty(), !textCanReach);
}

void TestPictureBox::emptyOrNonFiniteWindowDrawsNothing_data() {
    QTest::addColumn<QList<double>>("window");
    QTest::newRow("zero width") << QList<double>{-1, 10, -1, -1};
    QTest::newRow("zero height") << QList<double>{-1, -1, 10, -1};
    QTest::newRow("infinite edge") << QList<double>{-1, 10, Inf, -1};
    QTest::newRow("not a number") << QList<double>{NaN, 10, 10, -1};
    QTest::newRow("width beyond a double") << QList<double>{-1.7e308, 10, 1.7e308, -1};
}

void TestPictureBox::emptyOrNonFiniteWindowDrawsNothing() {
    QFETCH(QList<double>, window);
    m_box->Scale(window[0], window[1], window[2], window[3]);
    m_box->Line(-1, 0, 10, 0, Red);
    m_box->Line(-1, -1, -1, -1, Red);
    m_box->PSet(-1, -1, Red);
    m_box->PSet(0, 0);
    m_box->Print(QStringLiteral("0"));
    QCOMPARE(drawnPixels(*m_box), QList<QPoint>());
}

void TestPictureBox::lineCoversItsPixels() {
    const QPoint origin = *m_box->pixelOf(0, 0);
    m_box->Line(-1, 0, 10, 0, Red); // the t axis: a whole row
    m_box->Line(0, -1, 0, 10, Red); // the v axis: a whole column
    QList<QPoint> expected;
    for (int x = 0; x < width(); ++x)
        expected << QPoint(x, origin.y());
    for (int y = 0; y < height(); ++y)
        if (y != origin.y())
            expected << QPoint(origin.x(), y);
    QList<QPoint> drawn = drawnPixels(*m_box);
    std::sort(expected.begin(), expected.end(), byPosition);
    QCOMPARE(drawn, expected);

    // A diagonal from corner to corner: both end pixels, one pixel per column, no gaps.
    m_box->Cls();
    m_box->Line(-1, -1, 10, 10, Red);
    drawn = drawnPixels(*m_box);
    QVERIFY(drawn.contains(QPoint(0, height() - 1)));
    QVERIFY(drawn.contains(QPoint(width() - 1, 0)));
    QCOMPARE(drawn.size(), std::max(width(), height()));
}

void TestPictureBox::linesReachingFarOutsideAreClipped() {
    const int row = m_box->pixelOf(0, 0)->y();
    m_box->Line(-1e30f, 0, std::numeric_limits<float>::infinity(), 0, Red);
    m_box->Line(-1e30f, -1e30f, -1e29f, -1e30f, Red); // wholly outside
    m_box->Line(0, NaN, 5, 5, Red);
    const QList<QPoint> drawn = drawnPixels(*m_box);
    QCOMPARE(drawn.size(), width());
    QVERIFY(std::all_of(drawn.begin(), drawn.end(), [&](QPoint p) { return p.y() == row; }));
}

void TestPictureBox::printWritesRightAndBelowThePoint() {
    m_box->PSet(4, 5);
    const QPoint point = *m_box->pixelOf(4, 5);
    m_box->Print(QStringLiteral("8,5"));
    const QList<QPoint> drawn = drawnPixels(*m_box);
    QVERIFY(drawn.size() > 10);
    const int reach = int(30 * m_box->snapshot().devicePixelRatio());
    for (const QPoint& p : drawn) {
        QVERIFY2(p.x() >= point.x() - 1 && p.x() < point.x() + reach && p.y() >= point.y() &&
                     p.y() < point.y() + reach,
                 qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    }
    // Text is printed in ForeColor, smoothed at its edges: the strongest pixels are blue.
    QRgb darkest = qRgb(255, 255, 255);
    const QImage printed = m_box->snapshot();
    for (const QPoint& p : drawn) {
        const QRgb color = printed.pixel(p);
        if (qRed(color) + qGreen(color) < qRed(darkest) + qGreen(darkest))
            darkest = color;
    }
    QVERIFY(qBlue(darkest) > 200 && qRed(darkest) < 128 && qGreen(darkest) < 128);
}

void TestPictureBox::aLonePrintRepaintsEveryPixelItChanges_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("text");
    QTest::newRow("a label") << QPointF(4, 5) << QStringLiteral("8,5");
    QTest::newRow("descenders") << QPointF(4, 5) << QStringLiteral("  v, м/с");
    QTest::newRow("at the right edge") << QPointF(9.7, 5) << QStringLiteral("t, с");
    QTest::newRow("at the bottom edge") << QPointF(4, -0.7) << QStringLiteral("-0,7");
}

// A Print with nothing else drawn in its frame: every pixel it changes must be repainted, or the
// screen keeps showing what was there before. At a device pixel ratio of 2 the text is twice as
// tall in device pixels as in logical ones.
void TestPictureBox::aLonePrintRepaintsEveryPixelItChanges() {
    QFETCH(QPointF, at);
    QFETCH(QString, text);
    // A box of its own, shown and painted once, with no repaint due.
    PictureBox box;
    box.resize(Pic1Size);
    box.setForeColor(Blue);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY(box.paintCount() > 0);
    box.Scale(-1, 10, 10, -1);
    const QImage before = box.snapshot();
    const int painted = box.paintCount();

    const Repaints repaints(box);
    box.PSet(float(at.x()), float(at.y()));
    box.Print(text);
    QTRY_VERIFY(box.paintCount() > painted);

    const QImage after = box.snapshot();
    const qreal ratio = after.devicePixelRatio();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                const QPoint logical(int(x / ratio), int(y / ratio));
                QVERIFY2(
                    repaints.region.contains(logical),
                    qPrintable(QStringLiteral("(%1, %2) changed, not repainted").arg(x).arg(y)));
            }
    QVERIFY(changed > 10);
}

void TestPictureBox::clsFillsAndKeepsTheWorldWindow() {
    m_box->PSet(0, 0, Red);
    m_box->setBackColor(Green);
    m_box->Cls();
    QCOMPARE(drawnPixels(*m_box), QList<QPoint>());
    QCOMPARE(m_box->snapshot().pixel(0, 0), qRgb(0, 255, 0));
    m_box->PSet(10, -1, Red);
    QCOMPARE(drawnPixels(*m_box), QList<QPoint>{QPoint(width() - 1, height() - 1)});
}

void TestPictureBox::snapshotKeepsItsPixels_data() {
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<bool>("printedBefore");
    for (const bool printed : {false, true})
        for (const char* drawing : {"PSet", "Line", "Print", "Cls"})
            QTest::addRow("%s%s", drawing, printed ? " after Print" : "")
                << QString::fromLatin1(drawing) << printed;
}

// The box writes its pixels directly and keeps a painter for text: a copy taken of its image
// must still not change when the box draws on.
void TestPictureBox::snapshotKeepsItsPixels() {
    QFETCH(QString, drawing);
    QFETCH(bool, printedBefore);
    m_box->PSet(1, 1, Red);
    if (printedBefore) {
        m_box->PSet(0, 8);
        m_box->Print(QStringLiteral("1"));
    }
    const QImage snapshot = m_box->snapshot();
    const QImage expected = snapshot.copy();
    if (drawing == u"PSet") {
        m_box->PSet(5, 5, Red);
    } else if (drawing == u"Line") {
        m_box->Line(-1, 3, 10, 3, Red);
    } else if (drawing == u"Print") {
        m_box->PSet(5, 5);
        m_box->Print(QStringLiteral("88"));
    } else {
        m_box->Cls();
    }
    QVERIFY(m_box->snapshot() != expected);
    QVERIFY(snapshot == expected);
}

void TestPictureBox::printFollowsFontAndColorChanges_data() {
    QTest::addColumn<bool>("changeFont");
    QTest::addColumn<bool>("changeColor");
    QTest::newRow("font only") << true << false;
    QTest::newRow("color only") << false << true;
    QTest::newRow("font and color") << true << true;
}

// One painter serves every Print until something changes: each change alone must reach the text.
void TestPictureBox::printFollowsFontAndColorChanges() {
    QFETCH(bool, changeFont);
    QFETCH(bool, changeColor);
    const auto textHeight = [&] {
        const QList<QPoint> drawn = drawnPixels(*m_box);
        int top = INT_MAX, bottom = INT_MIN;
        for (const QPoint& p : drawn) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        return drawn.isEmpty() ? 0 : bottom - top + 1;
    };
    m_box->PSet(0, 8);
    m_box->Print(QStringLiteral("8"));
    const int small = textHeight();
    QVERIFY(small > 0);

    m_box->Cls();
    if (changeFont) {
        QFont font = m_box->font();
        font.setPointSizeF(font.pointSizeF() * 3);
        m_box->setFont(font);
    }
    if (changeColor)
        m_box->setForeColor(Red);
    m_box->PSet(0, 8);
    m_box->Print(QStringLiteral("8"));
    if (changeFont)
        QVERIFY2(textHeight() > 2 * small, qPrintable(QString::number(textHeight())));
    else
        QCOMPARE(textHeight(), small);

    // Smoothed at its edges, the text is strongest where it is its color; no pixel leans to the
    // other of red and blue.
    const Color color = changeColor ? Red : Blue;
    const QList<QPoint> drawn = drawnPixels(*m_box);
    const QImage printed = m_box->snapshot();
    QRgb strongest = qRgb(255, 255, 255);
    const auto strength = [](QRgb rgb) { return 3 * 255 - qRed(rgb) - qGreen(rgb) - qBlue(rgb); };
    for (const QPoint& p : drawn) {
        const QRgb rgb = printed.pixel(p);
        if (strength(rgb) > strength(strongest))
            strongest = rgb;
        QVERIFY2(changeColor ? qRed(rgb) >= qBlue(rgb) : qBlue(rgb) >= qRed(rgb),
                 qPrintable(QColor(rgb).name()));
    }
    QVERIFY2(std::abs(qRed(strongest) - color.red()) < 100 &&
                 std::abs(qGreen(strongest) - color.green()) < 100 &&
                 std::abs(qBlue(strongest) - color.blue()) < 100,
             qPrintable(QColor(strongest).name()));
}

void TestPictureBox::repaintShowsTheImageAndComesOncePerFrame() {
    showWhatInitDrew();
    const int before = m_box->paintCount();
    {
        const RunningDrawing running;
        QElapsedTimer sinceFirstChange;
        sinceFirstChange.start();
        for (int i = 0; i < 20000; ++i)
            m_box->PSet(float(i % 11) - 1, float(i % 7), Red);
        // During a drawing, thousands of changed pixels make one repaint, and only when the frame
        // timer comes due: none within the first 16 ms (a loaded machine may take longer).
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        const int paintedWithinFrame = m_box->paintCount();
        if (sinceFirstChange.elapsed() < 16)
            QCOMPARE(paintedWithinFrame, before);
        QTRY_COMPARE(m_box->paintCount(), before + 1);
    }

    // The widget shows the image's pixels, also after being hidden and shown again.
    m_box->hide();
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    const QImage shown = m_box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), m_box->areaSize());
    QCOMPARE(shown, m_box->snapshot().copy(shown.rect()));
}

void TestPictureBox::aFinishedDrawingIsShownAtOnce_data() {
    QTest::addColumn<int>("nested"); // drawings running inside the one that ends last
    QTest::newRow("one drawing") << 0;
    QTest::newRow("a drawing nested in another") << 1;
}

// Posted events only, no timers: the repaint is due the moment the last drawing returns, not on
// the frame timer.
void TestPictureBox::aFinishedDrawingIsShownAtOnce() {
    QFETCH(int, nested);
    showWhatInitDrew();
    const int before = m_box->paintCount();
    const Repaints repaints(*m_box);
    {
        const RunningDrawing outer;
        m_box->PSet(0, 0, Red);
        for (int level = 0; level < nested; ++level) {
            const RunningDrawing inner;
            m_box->PSet(9, 9, Red);
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_box->paintCount(), before);
    }
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_box->paintCount(), before + 1);
    const qreal ratio = m_box->devicePixelRatioF();
    for (const QPoint pixel : drawnPixels(*m_box))
        QVERIFY(repaints.region.contains(QPoint(int(pixel.x() / ratio), int(pixel.y() / ratio))));
}

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
