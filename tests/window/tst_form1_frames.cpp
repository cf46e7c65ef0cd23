// The window's three frames: white inside, as the layout has them, drawn as Qt's Windows style
// draws a frame on every Qt, and the window starts without loading an image plugin for them.
#include "window/form1.h"

#include <memory>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

class TestForm1Frames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noImagePluginAtStartUp();
    void whiteInside_data();
    void whiteInside();
    void lineWhereTheStyleDrawsIt_data() { whiteInside_data(); }
    void lineWhereTheStyleDrawsIt();
    void controlsKeepTheApplicationStyle();

private:
    std::unique_ptr<Form1> m_form;
};

void TestForm1Frames::initTestCase() {
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Qt loads its image plugins when a picture is read by file name, as Fusion reads its frame; the
// window's own pictures are compiled in and read without them.
void TestForm1Frames::noImagePluginAtStartUp() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt6Widgets"));
    const qsizetype plugin = mapped.indexOf("/imageformats/");
    QVERIFY2(plugin < 0, mapped.mid(mapped.lastIndexOf('\n', plugin) + 1, 160).constData());
}

void TestForm1Frames::whiteInside_data() {
    QTest::addColumn<QString>("frame");
    for (const char* frame : {"Frame4", "Frame1", "Frame3"})
        QTest::newRow(frame) << QString::fromLatin1(frame);
}

// Every device pixel inside the frame's line that no control covers is pure white: clear of the
// line and its soft inner edge, and of a pixel around each control, where its edge blends in.
void TestForm1Frames::whiteInside() {
    QFETCH(QString, frame);
    auto* box = m_form->findChild<QGroupBox*>(frame);
    QVERIFY(box);
    const QImage image = box->grab().toImage();
    const qreal ratio = image.devicePixelRatio();

    QRegion inside(box->contentsRect().adjusted(2, 2, -2, -2));
    for (const QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        inside -= control->geometry().adjusted(-1, -1, 1, 1);
    QVERIFY(!inside.isEmpty());
    QList<QPoint> notWhite;
    for (const QRect& rect : inside) {
        const QRect pixels(rect.topLeft() * ratio, rect.size() * ratio);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    notWhite << QPoint(x, y);
    }
    QVERIFY2(notWhite.isEmpty(), qPrintable(QStringLiteral("%1 pixels, first at (%2, %3): #%4")
                                                .arg(notWhite.size())
                                                .arg(notWhite.value(0).x())
                                                .arg(notWhite.value(0).y())
                                                .arg(image.pixel(notWhite.value(0)) & 0xFFFFFF, 6,
                                                     16, QLatin1Char('0'))));

    // The line on the left, half-way down, between the frame's edge and what it holds.
    const int middle = int((box->contentsRect().center().y()) * ratio);
    bool lined = false;
    for (int x = 0; x < box->contentsRect().left() * ratio; ++x)
        lined = lined || image.pixel(x, middle) != qRgb(255, 255, 255);
    QVERIFY2(lined, "the frame's line is gone");
}

// The frame beside the same frame drawn by a Windows style of its own: every pixel that no control
// covers is the same. A line drawn a pixel away from where the style draws it, in another shade,
// or a tinted inside fails.
void TestForm1Frames::lineWhereTheStyleDrawsIt() {
    QFETCH(QString, frame);
    auto* box = m_form->findChild<QGroupBox*>(frame);
    QVERIFY(box);
    const QImage ours = box->grab().toImage();
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(plain);
    QStyle* own = box->style();
    box->setStyle(plain.get());
    const QImage theirs = box->grab().toImage();
    box->setStyle(own);
    QCOMPARE(ours.size(), theirs.size());
    const qreal ratio = ours.devicePixelRatio();
    QRegion controls;
    for (const QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls += control->geometry().adjusted(-1, -1, 1, 1);

    QList<QPoint> apart;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (!controls.contains(QPoint(int(x / ratio), int(y / ratio))) &&
                ours.pixel(x, y) != theirs.pixel(x, y))
                apart << QPoint(x, y);
    QVERIFY2(
        apart.isEmpty(),
        qPrintable(QStringLiteral("%1 pixels, first at (%2, %3): #%4, #%5")
                       .arg(apart.size())
                       .arg(apart.value(0).x())
                       .arg(apart.value(0).y())
                       .arg(ours.pixel(apart.value(0)) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                       .arg(theirs.pixel(apart.value(0)) & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
}

// Only the frames change style: the fields, labels and buttons in them look as everywhere else.
void TestForm1Frames::controlsKeepTheApplicationStyle() {
    const QList<QGroupBox*> frames = m_form->findChildren<QGroupBox*>();
    QCOMPARE(frames.size(), 3);
    for (const QGroupBox* frame : frames)
        for (const QWidget* control : frame->findChildren<QWidget*>())
            QVERIFY2(control->style() == QApplication::style(), qPrintable(control->objectName()));
}

QTEST_MAIN(TestForm1Frames)
#include "tst_form1_frames.moc"
