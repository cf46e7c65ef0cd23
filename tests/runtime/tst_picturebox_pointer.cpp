// PictureBox telling where the mouse pointer stands in world units: at the corners, the centre and
// across flipped axes, after every new Scale, and not at all outside, before a Scale or after Cls.
// Run at device pixel ratios 1 and 2, so device pixels come from the area.
#include "runtime/picturebox.h"

#include <array>
#include <cmath>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Window = std::array<double, 4>; // Scale (x1, y1)-(x2, y2)

} // namespace

Q_DECLARE_METATYPE(Window)

class TestPictureBoxPointer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_host.reset(); }
    void readsTheWorldUnderThePointer_data();
    void readsTheWorldUnderThePointer();
    void followsEveryScaleWhileThePointerStandsStill();
    void readsNothingWithoutAReadableWindow();
    void readsTheLastDevicePixelsThroughTheWindow_data();
    void readsTheLastDevicePixelsThroughTheWindow();

private:
    // Where pic1 puts world point (x, y) at the device pixel under logical point `at`, worked
    // out here from the window's corners, which sit on the centres of the corner pixels.
    QPointF expectedWorld(const Window& window, QPoint at) const;
    // Moves the pointer to a logical point in the box, or in the window around it, as the window
    // system would: QTest::mouseMove on a widget goes through the cursor, which on the offscreen
    // platform at device pixel ratio 2 moves half a logical pixel off.
    void moveTo(QPoint at) { moveInHost(m_box->mapTo(m_host.get(), at)); }
    void moveInHost(QPoint at) { QTest::mouseMove(m_host->windowHandle(), at); }
    // The last reading sent, or nothing if the last word was pointerNowhere.
    std::optional<QPointF> lastReading() const;

    std::unique_ptr<QWidget> m_host;
    PictureBox* m_box = nullptr;
    std::unique_ptr<QSignalSpy> m_readings;
    std::unique_ptr<QSignalSpy> m_nowhere;
    // Whether pointerAt came after the last pointerNowhere.
    QList<bool> m_order;
};

void TestPictureBoxPointer::init() {
    // The box sits inside a larger window, as pic1 does, so the pointer can leave it.
    m_host = std::make_unique<QWidget>();
    m_host->resize(700, 640);
    m_box = new PictureBox(m_host.get());
    m_box->setGeometry(20, 30, 611, 553);
    m_readings = std::make_unique<QSignalSpy>(m_box, &PictureBox::pointerAt);
    m_nowhere = std::make_unique<QSignalSpy>(m_box, &PictureBox::pointerNowhere);
    m_order.clear();
    connect(m_box, &PictureBox::pointerAt, this, [this] { m_order << true; });
    connect(m_box, &PictureBox::pointerNowhere, this, [this] { m_order << false; });
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

QPointF TestPictureBoxPointer::expectedWorld(const Window& window, QPoint at) const {
    const qreal ratio = m_box->devicePixelRatioF();
    const QSize area = m_box->areaSize();
    const auto [x1, y1, x2, y2] = window;
    return {x1 + (x2 - x1) * at.x() * ratio / (area.width() - 1),
            y1 + (y2 - y1) * at.y() * ratio / (area.height() - 1)};
}

std::optional<QPointF> TestPictureBoxPointer::lastReading() const {
    if (m_order.isEmpty() || !m_order.last())
        return std::nullopt;
    return m_readings->last().at(0).toPointF();
}

void TestPictureBoxPointer::readsTheWorldUnderThePointer_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QPoint>("at"); // logical pixels in the box; -1 is its last column or row
    const Window axes{-1, 10, 10, -1};
    QTest::newRow("top-left corner") << axes << QPoint(0, 0);
    QTest::newRow("bottom-right corner") << axes << QPoint(-1, -1);
    QTest::newRow("centre") << axes << QPoint(305, 276);
    QTest::newRow("one pixel in") << axes << QPoint(1, 1);
    QTest::newRow("negative tMax: t runs leftwards") << Window{-1, 10, -5, -1} << QPoint(-1, 100);
    QTest::newRow("negative vMax: v runs downwards") << Window{-1, -5, 10, -1} << QPoint(100, -1);
    QTest::newRow("axes 1000 and 100") << Window{-1, 100, 1000, -1} << QPoint(400, 300);
}

void TestPictureBoxPointer::readsTheWorldUnderThePointer() {
    QFETCH(Window, window);
    QFETCH(QPoint, at);
    if (at.x() < 0)
        at.setX(m_box->width() - 1);
    if (at.y() < 0)
        at.setY(m_box->height() - 1);
    m_box->Scale(window[0], window[1], window[2], window[3]);
    moveTo(at);
    const std::optional<QPointF> reading = lastReading();
    QVERIFY(reading);
    const QPointF expected = expectedWorld(window, at);
    const QSizeF pixel = m_readings->last().at(1).toSizeF();
    // Exact but for the rounding of a few operations on doubles.
    QVERIFY2(std::abs(reading->x() - expected.x()) <= 1e-9 * std::abs(pixel.width()) &&
                 std::abs(reading->y() - expected.y()) <= 1e-9 * std::abs(pixel.height()),
             qPrintable(u"read %1, %2, expected %3, %4"_s.arg(reading->x())
                            .arg(reading->y())
                            .arg(expected.x())
                            .arg(expected.y())));
    const QSize area = m_box->areaSize();
    QCOMPARE(pixel.width(), (window[2] - window[0]) / (area.width() - 1));
    QCOMPARE(pixel.height(), (window[3] - window[1]) / (area.height() - 1));
}

// A new Scale, from a drawing or from one nested in it, holds at once for the pointer where it
// stands; a window of zero width reads nothing until the next Scale.
void TestPictureBoxPointer::followsEveryScaleWhileThePointerStandsStill() {
    const QPoint at(305, 100);
    m_box->Scale(-1, 10, 10, -1);
    moveTo(at);
    QVERIFY(lastReading());
    for (const Window window : {Window{-1, 100, 1000, -1}, Window{-1, 2, 3, -1}}) {
        m_box->Scale(window[0], window[1], window[2], window[3]);
        QVERIFY(lastReading());
        QCOMPARE(*lastReading(), expectedWorld(window, at));
    }
    m_box->Scale(-1, 10, -1, -1);
    QCOMPARE(lastReading(), std::nullopt);
    moveTo(at + QPoint(1, 1));
    QCOMPARE(lastReading(), std::nullopt);
    m_box->Scale(-1, 10, 10, -1);
    QCOMPARE(*lastReading(), expectedWorld({-1, 10, 10, -1}, at + QPoint(1, 1)));
}

void TestPictureBoxPointer::readsNothingWithoutAReadableWindow() {
    // Before the first Scale the box reads nothing, though its world units are device pixels.
    moveTo(QPoint(10, 10));
    QVERIFY(!m_nowhere->isEmpty());
    QVERIFY(m_readings->isEmpty());
    QVERIFY(!m_box->isReadable());

    m_box->Scale(-1, 10, 10, -1);
    QVERIFY(lastReading());
    // Cls clears the reading with the pixels; the world window stays for drawing.
    m_box->Cls();
    QCOMPARE(lastReading(), std::nullopt);
    moveTo(QPoint(20, 20));
    QCOMPARE(lastReading(), std::nullopt);
    QVERIFY(m_box->pixelOf(-1, 10));

    m_box->Scale(-1, 10, 10, -1);
    QVERIFY(lastReading());
    // Just outside the box, in the window around it.
    moveInHost(m_box->geometry().topLeft() - QPoint(1, 1));
    QCOMPARE(lastReading(), std::nullopt);
    moveInHost(m_box->geometry().bottomRight() + QPoint(1, 1));
    QCOMPARE(lastReading(), std::nullopt);
    moveTo(QPoint(0, 0));
    QCOMPARE(*lastReading(), QPointF(-1, 10));
}

// Qt gives a move to the widget under the pointer at whole logical pixels, rounding halves up: at
// ratio 2 the box's last device column and row, half a logical pixel from its far edges, go to
// the window around it. The window's moves are sent here as Qt sends them, with the exact place.
void TestPictureBoxPointer::readsTheLastDevicePixelsThroughTheWindow_data() {
    QTest::addColumn<QPoint>("pixel"); // device pixels from the far edges: -1 is the last
    QTest::addColumn<bool>("reads");
    QTest::newRow("the last column and row") << QPoint(-1, -1) << true;
    QTest::newRow("the last column") << QPoint(-1, 100) << true;
    QTest::newRow("the last row") << QPoint(100, -1) << true;
    QTest::newRow("the column beyond") << QPoint(0, 100) << false;
    QTest::newRow("the row beyond") << QPoint(100, 0) << false;
}

void TestPictureBoxPointer::readsTheLastDevicePixelsThroughTheWindow() {
    QFETCH(QPoint, pixel);
    QFETCH(bool, reads);
    const Window window{-1, 10, 10, -1};
    m_box->Scale(window[0], window[1], window[2], window[3]);
    const QSize area = m_box->areaSize();
    const QPoint device(pixel.x() < 0 ? area.width() + pixel.x() : pixel.x(),
                        pixel.y() < 0 ? area.height() + pixel.y() : pixel.y());
    // Beyond the far edges the pixel lies a whole logical pixel on, clear of the box.
    const qreal ratio = m_box->devicePixelRatioF();
    const QPointF inBox(pixel.x() == 0 ? m_box->width() + 0.5 : device.x() / ratio,
                        pixel.y() == 0 ? m_box->height() + 0.5 : device.y() / ratio);
    const QPointF inHost = inBox + QPointF(m_box->pos());
    moveTo(QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, inHost, inHost, m_host->mapToGlobal(inHost), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_host.get(), &move);
    if (!reads) {
        QCOMPARE(lastReading(), std::nullopt);
        return;
    }
    QVERIFY(lastReading());
    const WorldMapping mapping(window[0], window[1], window[2], window[3], area);
    QCOMPARE(*lastReading(), mapping.world(QPointF(device)));
    // Moving on beyond the box reads nothing again.
    const QPointF beyond = inHost + QPointF(1, 1);
    QMouseEvent away(QEvent::MouseMove, beyond, beyond, m_host->mapToGlobal(beyond), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_host.get(), &away);
    QCOMPARE(lastReading(), std::nullopt);
}

QTEST_MAIN(TestPictureBoxPointer)
#include "tst_picturebox_pointer.moc"
