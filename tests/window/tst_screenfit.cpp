// A window larger than its screen: where it goes on the screen, and the form in it scrolled, not
// cut off nor scaled, with every control scrolled into view as Tab reaches it, on a screen
// shorter than the window (CTest gives 1366 × 768 at 125 %, in the second run at twice that).
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "support/pixels.h"
#include "support/taborder.h"
#include "support/temporaryhome.h"
#include "window/form1.h"
#include "window/mainwindow/mainwindow.h"
#include "window/mainwindow/screenfit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

TemporaryHome home;

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void placeOnTheScreen_data();
    void placeOnTheScreen();
    void opensWithinTheScreenAndScrollsTheForm();
    void tabScrollsEveryControlIntoView();
    void aClickLeavesTheViewAlone();
    void scrollBarsOnlyWhenSmallerThanTheForm();

private:
    QScrollArea& area() const {
        auto* area = m_window->findChild<QScrollArea*>();
        if (!area)
            qFatal("no scroll area around the form");
        return *area;
    }
    std::unique_ptr<MainWindow> m_window;
};

void TestScreenFit::placeOnTheScreen_data() {
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QMargins>("frame"); // left, top, right, bottom
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("inner");
    const QSize window(940, 679);
    const QMargins openbox(1, 16, 1, 4);
    // Centred as Qt centres it, the frame left out, whenever the framed window fits.
    QTest::newRow("fits") << window << openbox << QRect(0, 0, 1920, 1080)
                          << QRect(490, 201, 940, 679);
    QTest::newRow("fits exactly with its frame")
        << window << openbox << QRect(0, 0, 942, 699) << QRect(1, 10, 940, 679);
    QTest::newRow("fits below a panel")
        << window << openbox << QRect(0, 30, 1280, 994) << QRect(170, 188, 940, 679);
    // Along a side cut short the frame fills the available area from its start; the other side
    // grows by a scroll bar (12 pixels here).
    QTest::newRow("one pixel too tall")
        << window << openbox << QRect(0, 0, 1920, 698) << QRect(484, 16, 952, 678);
    QTest::newRow("1366 × 768 at 125 %")
        << window << openbox << QRect(0, 0, 1093, 614) << QRect(70, 16, 952, 594);
    QTest::newRow("below a panel, too tall")
        << window << openbox << QRect(0, 24, 1093, 590) << QRect(70, 40, 952, 570);
    QTest::newRow("too narrow") << window << openbox << QRect(0, 0, 800, 1080)
                                << QRect(1, 195, 798, 691);
    QTest::newRow("too small both ways, no window manager")
        << window << QMargins() << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("a second screen to the right")
        << window << openbox << QRect(1920, 0, 1093, 614) << QRect(1990, 16, 952, 594);
    QTest::newRow("no room inside the frame at all")
        << window << openbox << QRect(0, 0, 2, 20) << QRect(1, 16, 1, 1);
}

void TestScreenFit::placeOnTheScreen() {
    QFETCH(QSize, wanted);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, inner);
    QCOMPARE(fittedInnerGeometry(wanted, frame, available, 12), inner);
}

// Offscreen has no window manager, so no frame: the window fills the available area's height.
void TestScreenFit::opensWithinTheScreenAndScrollsTheForm() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(available.height() < 657);
    const QRect window = m_window->frameGeometry();
    QVERIFY2(available.contains(window), qPrintable(QStringLiteral("%1, %2 %3×%4")
                                                        .arg(window.x())
                                                        .arg(window.y())
                                                        .arg(window.width())
                                                        .arg(window.height())));
    QCOMPARE(window.height(), available.height());
    Form1& form = m_window->form();
    QCOMPARE(form.size(), QSize(940, 657));
    auto* pic1 = form.findChild<PictureBox*>(u"pic1"_s);
    QVERIFY(pic1);
    const qreal ratio = pic1->devicePixelRatioF();
    QCOMPARE(pic1->size(), Pic1Size);
    QCOMPARE(pic1->areaSize(), QSize(int(std::ceil(Pic1Size.width() * ratio)),
                                     int(std::ceil(Pic1Size.height() * ratio))));
    // Wide enough for the form and the scroll bar beside it where the screen is.
    const bool wideEnough = available.width() >= 940 + area().verticalScrollBar()->width();
    QCOMPARE(area().horizontalScrollBar()->isVisible(), !wideEnough);
    QVERIFY(area().verticalScrollBar()->isVisible());
    QCOMPARE(area().horizontalScrollBar()->maximum(),
             std::max(0, 940 - area().viewport()->width()));
    QCOMPARE(area().verticalScrollBar()->maximum(), 657 - area().viewport()->height());
}

// Each control that takes the focus is shown whole, or as much of it as the view holds: by Tab,
// and by any other way the keyboard brings it, such as a letter. A click leaves the view alone,
// so that the button clicked stays under the pointer until it is released.
void TestScreenFit::tabScrollsEveryControlIntoView() {
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Form1& form = m_window->form();
    QTRY_COMPARE(QApplication::focusWidget(), form.findChild<QWidget*>(u"txt2"_s));
    const QWidget* viewport = area().viewport();
    QSet<QPoint> scrolledTo;
    const auto shown = [&](const QWidget* control) {
        const QRect place(control->mapTo(viewport, QPoint()), control->size());
        const QRect view = viewport->rect();
        scrolledTo << QPoint(area().horizontalScrollBar()->value(),
                             area().verticalScrollBar()->value());
        return place.width() <= view.width() && place.height() <= view.height()
                   ? view.contains(place)
                   : view.intersects(place);
    };
    for (qsizetype step = 1; step <= TabOrder.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* control = QApplication::focusWidget();
        QCOMPARE(control->objectName(), TabOrder[step % TabOrder.size()]);
        QVERIFY2(shown(control), qPrintable(control->objectName()));
    }
    QVERIFY2(scrolledTo.size() > 1, "the form never scrolled");
    // Each from the far end of the form, where it is out of view.
    for (const QString& name : TabOrder) {
        auto* control = form.findChild<QWidget*>(name);
        const QPoint centre = control->mapTo(&form, control->rect().center());
        QScrollBar* across = area().horizontalScrollBar();
        QScrollBar* down = area().verticalScrollBar();
        across->setValue(centre.x() < 470 ? across->maximum() : 0);
        down->setValue(centre.y() < 328 ? down->maximum() : 0);
        control->clearFocus();
        control->setFocus(Qt::ShortcutFocusReason);
        QVERIFY2(shown(control), qPrintable(name));
    }
}

// A button with only its top edge in view (the lowest, «Выход») is clicked where the pointer is,
// and stays there.
void TestScreenFit::aClickLeavesTheViewAlone() {
    int ends = 0;
    setEndHandler([&ends] { ++ends; });
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* cmdExit = m_window->form().findChild<QPushButton*>(u"cmdExit"_s);
    const QWidget* viewport = area().viewport();
    area().ensureWidgetVisible(cmdExit, 0, 0);
    QScrollBar* down = area().verticalScrollBar();
    down->setValue(down->value() + cmdExit->mapTo(viewport, QPoint()).y() + 5 - viewport->height());
    const int scrolled = down->value();
    const QPoint top(cmdExit->width() / 2, 2);
    QVERIFY(viewport->rect().contains(cmdExit->mapTo(viewport, top)));
    QVERIFY(!viewport->rect().contains(cmdExit->mapTo(viewport, QPoint(0, cmdExit->height() - 1))));
    QTest::mouseClick(cmdExit, Qt::LeftButton, {}, top);
    setEndHandler({});
    QCOMPARE(ends, 1);
    QCOMPARE(QApplication::focusWidget(), cmdExit);
    QCOMPARE(down->value(), scrolled);
}

// Larger than the form, the window grows the form as it always did; smaller, it scrolls it.
void TestScreenFit::scrollBarsOnlyWhenSmallerThanTheForm() {
    Form1& form = m_window->form();
    const auto shownAt = [&](QSize size) {
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        QCoreApplication::sendPostedEvents();
    };
    shownAt(QSize(1200, 900));
    QVERIFY(!area().horizontalScrollBar()->isVisible());
    QVERIFY(!area().verticalScrollBar()->isVisible());
    QCOMPARE(form.size(), area().viewport()->size());
    QCOMPARE(form.mapTo(m_window.get(), QPoint()), QPoint(0, m_window->menuBar()->height()));

    shownAt(QSize(960, 500));
    QVERIFY(!area().horizontalScrollBar()->isVisible());
    QVERIFY(area().verticalScrollBar()->isVisible());
    QCOMPARE(form.height(), 657);

    shownAt(QSize(500, 400));
    QVERIFY(area().horizontalScrollBar()->isVisible());
    QVERIFY(area().verticalScrollBar()->isVisible());
    QCOMPARE(form.size(), QSize(940, 657));
    auto* cmdExit = form.findChild<QWidget*>(u"cmdExit"_s);
    area().ensureWidgetVisible(cmdExit, 0, 0);
    QVERIFY(area().viewport()->rect().contains(
        QRect(cmdExit->mapTo(area().viewport(), QPoint()), cmdExit->size())));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
