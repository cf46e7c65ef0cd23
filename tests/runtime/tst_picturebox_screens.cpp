// The plotting area moved between screens of device pixel ratios 2 and 1: its backing image keeps
// what is drawn and never shrinks, so after a move to the plainer screen it is larger than the
// area, and what leaves the area (snapshots, the screen) must still be the visible area alone.
// Runs on an offscreen platform with one screen of each ratio (two_screens.json).
#include "runtime/picturebox.h"
#include "support/pixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

class TestPictureBoxScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void snapshotIsTheVisibleAreaAfterAMove_data();
    void snapshotIsTheVisibleAreaAfterAMove();

private:
    QScreen* screenOfRatio(qreal ratio) const {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->devicePixelRatio() == ratio)
                return screen;
        return nullptr;
    }
};

void TestPictureBoxScreens::initTestCase() {
    QVERIFY2(screenOfRatio(1) && screenOfRatio(2),
             "needs QT_QPA_PLATFORM=offscreen:configfile=two_screens.json");
}

void TestPictureBoxScreens::snapshotIsTheVisibleAreaAfterAMove_data() {
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    QTest::newRow("ratio 2 to 1: the image outgrows the area") << 2.0 << 1.0;
    QTest::newRow("ratio 1 to 2: the image grows with it") << 1.0 << 2.0;
}

void TestPictureBoxScreens::snapshotIsTheVisibleAreaAfterAMove() {
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    PictureBox box;
    box.resize(Pic1Size);
    box.winId();
    box.windowHandle()->setScreen(screenOfRatio(from));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.devicePixelRatioF(), from);
    box.Cls();
    box.Scale(-1, 10, 10, -1);
    box.Line(-1, 10, 10, -1, Red);

    box.windowHandle()->setScreen(screenOfRatio(to));
    QTRY_COMPARE(box.devicePixelRatioF(), to);
    // Qt 6.8 keeps a moved window's size in device pixels, Qt 6.4 in logical ones; the area keeps
    // its logical size either way, as pic1 does in the window.
    box.resize(Pic1Size);
    QTRY_COMPARE(box.areaSize(), Pic1Size * to);
    // Drawn after the move, through the mapping of the area as it is now.
    box.Scale(-1, 10, 10, -1);
    box.PSet(10, -1, Green);

    const QImage snapshot = box.snapshot();
    QCOMPARE(snapshot.size(), box.areaSize());
    QCOMPARE(snapshot.devicePixelRatio(), to);
    QCOMPARE(snapshot.pixel(snapshot.width() - 1, snapshot.height() - 1), Green.toRgb());
    QCOMPARE(box.composedSnapshot().size(), box.areaSize());
    // The screen shows the same pixels, and none beyond them.
    QTRY_COMPARE(box.grab().toImage().convertToFormat(QImage::Format_RGB32), snapshot);
}

QTEST_MAIN(TestPictureBoxScreens)
#include "tst_picturebox_screens.moc"
