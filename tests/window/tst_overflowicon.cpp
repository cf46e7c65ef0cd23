// The menu bar's overflow button: its picture is read only when the button is first drawn, so
// the window starts without an image plugin, and it is then the style's own.
#include "support/temporaryhome.h"
#include "window/mainwindow/mainwindow.h"
#include "window/mainwindow/overflowicon.h"

#include <memory>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

namespace {

// Built during static initialisation, before main creates the QApplication.
TemporaryHome home;

// Searches the process's own memory mappings for a library under an imageformats folder, which is
// where Qt keeps its image plugins. If the mappings cannot be opened, the answer is false.
bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// QImage equality also compares the pixel format, so both sides are brought to one format first.
// At ratio 2 a size of 16 asks for up to 32 device pixels.
QImage pixelsOf(const QIcon& icon, int size, qreal ratio) {
    return icon.pixmap(QSize(size, size), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestOverflowIcon : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs the slots in the order declared here. This one has to come before those that
    // render icons, since a plugin loaded by them would stay mapped and fail its last check.
    void windowStartsWithoutAnImagePlugin();
    void pictureIsTheStylesOwn_data();
    void pictureIsTheStylesOwn();
    void buttonDrawnAsTheStyleDrawsIt();

private:
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QStyle> m_plain;
};

void TestOverflowIcon::initTestCase() {
    QVERIFY(!imagePluginLoaded());
    // A second instance of the application's style, made by name, serves as the reference for the
    // later comparisons.
    m_plain.reset(QStyleFactory::create(QApplication::style()->name()));
    QVERIFY(m_plain);
    readOverflowIconWhenDrawn();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestOverflowIcon::windowStartsWithoutAnImagePlugin() {
    // Grabbing paints the window, so the plugin check below covers a window that was drawn and not
    // merely constructed.
    QTRY_VERIFY(!m_window->grab().isNull());
    const auto* button = m_window->menuBar()->findChild<QToolButton*>();
    QVERIFY(button);
    QVERIFY(!button->icon().isNull());
    QVERIFY(!imagePluginLoaded());
}

void TestOverflowIcon::pictureIsTheStylesOwn_data() {
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight;
    QTest::newRow("horizontal, right to left")
        << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft;
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight;
}

void TestOverflowIcon::pictureIsTheStylesOwn() {
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    QStyleOption option;
    option.direction = direction;
    const QIcon deferred = QApplication::style()->standardIcon(which, &option);
    const QIcon own = m_plain->standardIcon(which, &option);
    const qreal ratio = m_window->devicePixelRatio();
    for (const int size : {8, 16, 32}) {
        const QImage expected = pixelsOf(own, size, ratio);
        // Two null images compare equal, so an empty reference would let the comparison below pass
        // without any picture.
        QVERIFY(!expected.isNull());
        QCOMPARE(pixelsOf(deferred, size, ratio), expected);
        QCOMPARE(deferred.actualSize(QSize(size, size)), own.actualSize(QSize(size, size)));
    }
    QCOMPARE(deferred.availableSizes(), own.availableSizes());
}

// Too narrow for its menus, the bar shows the button; a bar in the plain style, which reads the
// picture at once, draws the same pixels.
void TestOverflowIcon::buttonDrawnAsTheStyleDrawsIt() {
    m_window->resize(120, m_window->height());
    QMenuBar* bar = m_window->menuBar();
    auto* button = bar->findChild<QToolButton*>();
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());

    QMenuBar plain;
    // A widget does not take ownership of its style; m_plain outlives this local bar.
    plain.setStyle(m_plain.get());
    // The actions are shared, not moved: they still belong to their owner when the plain bar is
    // destroyed.
    for (QAction* action : bar->actions())
        plain.addAction(action);
    // With the same actions and size, both bars run out of room alike.
    plain.resize(bar->size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    auto* plainButton = plain.findChild<QToolButton*>();
    QVERIFY(plainButton);
    QTRY_VERIFY(plainButton->isVisible());
    QCOMPARE(button->size(), plainButton->size());
    QCOMPARE(button->grab().toImage(), plainButton->grab().toImage());
}

QTEST_MAIN(TestOverflowIcon)
#include "tst_overflowicon.moc"
