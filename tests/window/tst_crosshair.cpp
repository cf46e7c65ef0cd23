// pic1 from the keyboard in the real window: Tab brings a focus frame just outside pic1 and a
// crosshair onto it; arrows, Shift+arrows, Home and End move the crosshair, a click puts it
// where it was made, and the read-out reads it as it reads the pointer. Neither the frame nor
// the crosshair changes a pixel of pic1's picture, its copy or its snapshot, and the reading is
// told to screen readers at most twice a second.
#include "support/shown_form1.h"
#include "support/typicalfields.h"
#include "window/graph/crosshair.h"
#include "window/graph/focusframe.h"
#include "window/graph/readout/readout.h"
#include "window/graph/readout/readoutspeech.h"
#include "window/notification.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCrosshair : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabThenRightFiveTimes();
    void keysMoveIt_data();
    void keysMoveIt();
    void aClickPutsItThere();
    void focusFrameLiesJustOutsidePic1();
    void neverInThePicture();
    void toldToScreenReadersTwiceASecondAtMost();
    void showsTheLineValueAtTheCrosshair();

private:
    // What the read-out shows for a device pixel of pic1, worked out from pic1's mapping.
    QString readingAt(QPoint pixel) const {
        return readOutParts(::readingAt(m_pic1->mapping(), pixel)).joined();
    }
    void tabToPic1();
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    ReadOut* m_readOut = nullptr;
    const Crosshair* m_crosshair = nullptr;
};

void TestCrosshair::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_pic1 = m_form->pic1();
    m_readOut = m_form->findChild<ReadOut*>();
    m_crosshair = &m_form->crosshair();
    QVERIFY(m_pic1 && m_readOut);
    // Away from pic1, so the pointer does not read it.
    QTest::mouseMove(m_form->windowHandle(), QPoint(5, 5));
    m_form->type(TypicalFields);
    m_form->click(u"cmd1"_s);
}

void TestCrosshair::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

// The tab order runs txt8, cmd5, cmd4, cmd3, cmdExit, pic1.
void TestCrosshair::tabToPic1() {
    m_form->field(u"txt8"_s)->setFocus();
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Tab);
    QTRY_VERIFY(m_pic1->hasFocus());
}

// It starts where the axes cross, and → five times takes it five device pixels to the right.
void TestCrosshair::tabThenRightFiveTimes() {
    QCOMPARE(m_crosshair->pixel(), std::nullopt);
    tabToPic1();
    const QPoint start = *m_pic1->pixelOf(0, 0);
    QCOMPARE(m_crosshair->pixel(), start);
    QCOMPARE(m_readOut->text(), readingAt(start));
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Right);
    QCOMPARE(m_crosshair->pixel(), start + QPoint(5, 0));
    QCOMPARE(m_readOut->text(), readingAt(start + QPoint(5, 0)));
    QVERIFY(m_readOut->showsKeyboardPlace());
    // Gone with the focus, and back where it was with it.
    m_form->button(u"cmd2"_s)->setFocus();
    QCOMPARE(m_crosshair->pixel(), std::nullopt);
    QCOMPARE(m_readOut->text(), QString());
    m_pic1->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_crosshair->pixel(), start + QPoint(5, 0));
}

void TestCrosshair::keysMoveIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("from"); // device pixels; -1 is the last column or row
    QTest::addColumn<QPoint>("to");
    QTest::newRow("→") << int(Qt::Key_Right) << false << QPoint(100, 100) << QPoint(101, 100);
    QTest::newRow("←") << int(Qt::Key_Left) << false << QPoint(100, 100) << QPoint(99, 100);
    QTest::newRow("↑") << int(Qt::Key_Up) << false << QPoint(100, 100) << QPoint(100, 99);
    QTest::newRow("↓") << int(Qt::Key_Down) << false << QPoint(100, 100) << QPoint(100, 101);
    QTest::newRow("Shift+→") << int(Qt::Key_Right) << true << QPoint(100, 100) << QPoint(110, 100);
    QTest::newRow("Shift+←") << int(Qt::Key_Left) << true << QPoint(100, 100) << QPoint(90, 100);
    QTest::newRow("Shift+↑") << int(Qt::Key_Up) << true << QPoint(100, 100) << QPoint(100, 90);
    QTest::newRow("Shift+↓") << int(Qt::Key_Down) << true << QPoint(100, 100) << QPoint(100, 110);
    QTest::newRow("Home") << int(Qt::Key_Home) << false << QPoint(100, 100) << QPoint(0, 100);
    QTest::newRow("End") << int(Qt::Key_End) << false << QPoint(100, 100) << QPoint(-1, 100);
    QTest::newRow("← at the left edge")
        << int(Qt::Key_Left) << false << QPoint(0, 7) << QPoint(0, 7);
    QTest::newRow("Shift+← near the left edge")
        << int(Qt::Key_Left) << true << QPoint(4, 7) << QPoint(0, 7);
    QTest::newRow("→ at the right edge")
        << int(Qt::Key_Right) << false << QPoint(-1, 7) << QPoint(-1, 7);
    QTest::newRow("Shift+↓ near the bottom")
        << int(Qt::Key_Down) << true << QPoint(7, -5) << QPoint(7, -1);
    QTest::newRow("↑ at the top") << int(Qt::Key_Up) << false << QPoint(7, 0) << QPoint(7, 0);
}

void TestCrosshair::keysMoveIt() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QSize area = m_pic1->areaSize();
    const auto place = [&](QPoint pixel) {
        return QPoint(pixel.x() < 0 ? area.width() + pixel.x() : pixel.x(),
                      pixel.y() < 0 ? area.height() + pixel.y() : pixel.y());
    };
    tabToPic1();
    // From the start to `from` by the keys themselves.
    this->key(Qt::Key_Home);
    for (int y = m_crosshair->pixel()->y(); y > 0; --y)
        this->key(Qt::Key_Up);
    QCOMPARE(m_crosshair->pixel(), QPoint(0, 0));
    const QPoint target = place(from);
    for (int i = 0; i < target.x(); ++i)
        this->key(Qt::Key_Right);
    for (int i = 0; i < target.y(); ++i)
        this->key(Qt::Key_Down);
    QCOMPARE(m_crosshair->pixel(), target);
    this->key(Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(m_crosshair->pixel(), place(to));
    QCOMPARE(m_readOut->text(), readingAt(place(to)));
}

// A click gives pic1 the focus and the crosshair the pixel the pointer read there; moving the
// pointer afterwards reads the pointer again, and leaving pic1 the crosshair.
void TestCrosshair::aClickPutsItThere() {
    const QPoint at(200, 150);
    QTest::mouseClick(m_pic1, Qt::LeftButton, {}, at);
    QVERIFY(m_pic1->hasFocus());
    const QString clicked = m_readOut->text();
    QVERIFY(!clicked.isEmpty());
    QCOMPARE(readingAt(*m_crosshair->pixel()), clicked);
    key(Qt::Key_Down);
    QCOMPARE(m_readOut->text(), readingAt(*m_crosshair->pixel()));
    QTest::mouseMove(m_form->windowHandle(), m_pic1->mapTo(m_form.get(), QPoint(400, 400)));
    QVERIFY(!m_readOut->showsKeyboardPlace());
    QTest::mouseMove(m_form->windowHandle(), QPoint(5, 5));
    QCOMPARE(m_readOut->text(), readingAt(*m_crosshair->pixel()));
}

// In the window's own pixels: the ring just outside pic1 takes the focus color while pic1 has
// the focus, and pic1's outermost pixels stay its picture's.
void TestCrosshair::focusFrameLiesJustOutsidePic1() {
    const auto* frame = m_form->findChild<FocusFrame*>();
    QVERIFY(frame);
    const QColor color = frame->color();
    QVERIFY(color != Qt::white);
    const QRect pic1 = m_pic1->geometry();
    const auto shown = [this] { return m_form->grab().toImage(); };
    const qreal ratio = m_pic1->devicePixelRatioF();
    // A point of each side of the ring, the ring's corners, and pic1's own corners and edges.
    const auto device = [ratio](QPoint logical, QPoint inward) {
        return (QPointF(logical) * ratio).toPoint() + inward;
    };
    const int w = FocusFrame::Width;
    const QList<QPoint> ring{
        device(pic1.topLeft() - QPoint(w, w), {}),
        device(pic1.topLeft() - QPoint(1, 1), QPoint(ratio - 1, ratio - 1) * 1),
        device(QPoint(pic1.center().x(), pic1.top() - 1), {}),
        device(QPoint(pic1.center().x(), pic1.bottom() + w), {}),
        device(QPoint(pic1.left() - w, pic1.center().y()), {}),
        device(QPoint(pic1.right() + 1, pic1.center().y()), {}),
        device(pic1.bottomRight() + QPoint(w, w), {}),
    };
    const QList<QPoint> inside{
        device(pic1.topLeft(), {}),
        device(pic1.bottomRight(), QPoint(ratio - 1, ratio - 1) * 1),
        device(QPoint(pic1.center().x(), pic1.top()), {}),
        device(QPoint(pic1.center().x(), pic1.bottom()), QPoint(0, ratio - 1) * 1),
        device(QPoint(pic1.left(), pic1.center().y()), {}),
        device(QPoint(pic1.right(), pic1.center().y()), QPoint(ratio - 1, 0) * 1),
    };
    const QImage before = shown();
    for (const QPoint point : ring)
        QVERIFY2(before.pixelColor(point) == Qt::white,
                 qPrintable(u"%1,%2"_s.arg(point.x()).arg(point.y())));
    tabToPic1();
    QTRY_VERIFY(frame->isVisible());
    const QImage focused = shown();
    for (const QPoint point : ring)
        QVERIFY2(focused.pixelColor(point) == color,
                 qPrintable(u"ring %1,%2"_s.arg(point.x()).arg(point.y())));
    for (const QPoint point : inside)
        QVERIFY2(focused.pixelColor(point) == before.pixelColor(point),
                 qPrintable(u"pic1 %1,%2"_s.arg(point.x()).arg(point.y())));
    // One logical pixel beyond the ring is the window's again.
    QCOMPARE(focused.pixelColor(device(pic1.topLeft() - QPoint(w + 1, w + 1), {})),
             QColor(Qt::white));
    m_form->button(u"cmd2"_s)->setFocus();
    QTRY_VERIFY(!frame->isVisible());
    const QImage left = shown();
    for (const QPoint point : ring)
        QCOMPARE(left.pixelColor(point), QColor(Qt::white));
}

// The crosshair shows on the screen, and the snapshot, the copy and what copy, save and print
// take are the picture alone.
void TestCrosshair::neverInThePicture() {
    m_form->click(u"cmd3"_s);
    tabToPic1();
    const QImage picture = m_pic1->snapshot();
    const QPoint at = *m_crosshair->pixel();
    const qreal ratio = m_pic1->devicePixelRatioF();
    const QImage screen = m_pic1->grab().toImage();
    // An arm's pixel is the picture's inverted on the screen.
    const QPoint arm = at + QPoint(int(4 * ratio), 0);
    QCOMPARE(screen.pixel(arm) & 0xFFFFFF, ~picture.pixel(arm) & 0xFFFFFF);
    QCOMPARE(screen.pixel(at), picture.pixel(at));
    QCOMPARE(m_pic1->composedSnapshot(), picture);
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_crosshair->pixel(), at);
    QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(picture.format()), picture);
}

// A reading is told by showing the notification with it as its text, which a screen reader
// speaks. Where the crosshair appears is told once it has stayed half a second (the screen reader
// speaks pic1 itself first), a step at once, the steps that follow within the half second not at
// all but the last one at its end; the mouse only once it rests; nothing read not at all.
void TestCrosshair::toldToScreenReadersTwiceASecondAtMost() {
    const auto* speech = m_form->findChild<ReadOutSpeech*>();
    QVERIFY(speech);
    const Notification& notification = speech->notification();
    QAccessibleInterface* told =
        QAccessible::queryAccessibleInterface(const_cast<Notification*>(&notification));
    QVERIFY(told);
    QCOMPARE(told->role(), QAccessible::Notification);
    QVERIFY(!notification.isVisible());
    tabToPic1();
    QCOMPARE(speech->toldCount(), 0);
    QTRY_COMPARE(speech->toldCount(), 1);
    QVERIFY(notification.isVisible());
    QCOMPARE(notification.text(), m_readOut->text());
    QTRY_VERIFY(!speech->isInInterval());
    QElapsedTimer clock;
    clock.start();
    key(Qt::Key_Right);
    QCOMPARE(speech->toldCount(), 2);
    QCOMPARE(notification.text(), m_readOut->text());
    const QString first = m_readOut->text();
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Right);
    const QString last = m_readOut->text();
    QVERIFY(last != first);
    QCOMPARE(speech->toldCount(), 2);
    QTRY_COMPARE(speech->toldCount(), 3);
    QCOMPARE(notification.text(), last);
    QVERIFY(clock.elapsed() >= ReadOutSpeech::IntervalMilliseconds - 20);
    // The pointer passing over pic1 is told only where it rests.
    QTest::mouseMove(m_form->windowHandle(), m_pic1->mapTo(m_form.get(), QPoint(300, 200)));
    QTest::mouseMove(m_form->windowHandle(), m_pic1->mapTo(m_form.get(), QPoint(320, 210)));
    const QString rested = m_readOut->text();
    QVERIFY(rested != last);
    QCOMPARE(speech->toldCount(), 3);
    QTRY_COMPARE(speech->toldCount(), 4);
    QCOMPARE(notification.text(), rested);
    // A reading gone before it was told is not told.
    QTest::mouseMove(m_form->windowHandle(), m_pic1->mapTo(m_form.get(), QPoint(100, 100)));
    m_form->click(u"cmd2"_s);
    QCOMPARE(m_readOut->text(), QString());
    QVERIFY(!speech->isWaiting());
    QCOMPARE(speech->toldCount(), 4);
}

void TestCrosshair::showsTheLineValueAtTheCrosshair() {
    m_form->click(u"cmd3"_s);
    tabToPic1();
    // From (0, 0) up to the line's first point at v = 2 and along it to t = 4.
    const QPoint onLine = *m_pic1->pixelOf(4, 4);
    const QPoint start = *m_crosshair->pixel();
    for (int i = start.x(); i < onLine.x(); ++i)
        key(Qt::Key_Right);
    for (int i = start.y(); i > onLine.y(); --i)
        key(Qt::Key_Up);
    QCOMPARE(*m_crosshair->pixel(), onLine);
    const bool fine = m_pic1->devicePixelRatioF() > 1;
    QVERIFY2(
        m_readOut->text().endsWith(fine ? u"на линии v = 4,000 м/с"_s : u"на линии v = 4,00 м/с"_s),
        qPrintable(m_readOut->text()));
}

QTEST_MAIN(TestCrosshair)
#include "tst_crosshair.moc"
