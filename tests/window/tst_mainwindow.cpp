// The window around the form: the menu bar above the client area, the frame, the menus with
// their letters, keys and names, and what their items do.
#include "runtime/events.h"
#include "support/temporaryhome.h"
#include "support/whenopen.h"
#include "window/form1.h"
#include "window/mainwindow/about.h"
#include "window/mainwindow/mainwindow.h"
#include "window/picture/picturemenu.h"

#include <memory>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

TemporaryHome home;

const QString Title = u"График скорости прямолинейного равноускоренного движения"_s;

struct MenuRow {
    const char* name;
    QString title;
    QStringList items; // "—" for a separator
    QStringList keys;  // "" for none, one for each item that is not a separator
};

// clang-format off
const MenuRow Menus[] = {
    {"file", u"&Файл"_s,
        {u"&Новая задача"_s, u"&Открыть задачу…"_s, u"&Сохранить задачу"_s,
         u"Сохранить задачу &как…"_s, u"Не&давние задачи"_s, u"—"_s, u"Сохранить &рисунок…"_s,
         u"Сохранить рисунок &SVG…"_s, u"&Печать…"_s, u"—"_s, u"&Выход"_s},
        {u"Ctrl+N"_s, u"Ctrl+O"_s, u"Ctrl+S"_s, u"Ctrl+Shift+S"_s, u""_s, u"Ctrl+E"_s, u""_s,
         u"Ctrl+P"_s, u"Ctrl+Q"_s}},
    {"edit", u"&Правка"_s,
        {u"&Отменить"_s, u"Пов&торить"_s, u"—"_s, u"&Копировать рисунок"_s},
        {u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s, u"Ctrl+C"_s}},
    {"help", u"&Справка"_s, {u"&О программе"_s}, {u""_s}},
};
// clang-format on

QMenu* menuTitled(const MainWindow& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

// What Qt underlines: the character after the one ampersand.
QChar mnemonicOf(const QString& text) {
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_ends = 0;
        setEndHandler([this] { ++m_ends; });
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() {
        m_window.reset();
        setEndHandler({});
    }

    void formKeepsItsPlacesUnderTheBar();
    void frame();
    void menus_data();
    void menus();
    void itemsAreThePictureMenusOwn();
    void lettersOpenMenusAndChooseItems();
    void quitAndCloseBoxEndAtOnce();
    void aboutBox();

private:
    std::unique_ptr<MainWindow> m_window;
    int m_ends = 0;
};

// Every control keeps, relative to the form, the place it has in a form of its own; the form
// fills the window under the bar, which alone makes the window taller than the layout's 940 × 657.
void TestMainWindow::formKeepsItsPlacesUnderTheBar() {
    const QWidget* bar = m_window->menuBar();
    const int barHeight = bar->height();
    QVERIFY(barHeight > 0);
    QCOMPARE(bar->geometry(), QRect(0, 0, 940, barHeight));
    Form1& form = m_window->form();
    QCOMPARE(QRect(form.mapTo(m_window.get(), QPoint()), form.size()),
             QRect(0, barHeight, 940, 657));
    QCOMPARE(m_window->size(), QSize(940, 657 + barHeight));

    Form1 alone;
    int compared = 0;
    for (const QWidget* control : alone.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_"))
            continue;
        const auto* inWindow = form.findChild<QWidget*>(control->objectName());
        QVERIFY2(inWindow, qPrintable(control->objectName()));
        QCOMPARE(inWindow->mapTo(&form, QPoint()), control->mapTo(&alone, QPoint()));
        QCOMPARE(inWindow->size(), control->size());
        ++compared;
    }
    QVERIFY(compared >= 30);

    // The form paints its own white, as the window it was.
    const QImage shot = m_window->grab().toImage();
    QCOMPARE(shot.pixelColor(QPoint(5, barHeight + 5) * shot.devicePixelRatio()),
             QColor(Qt::white));
}

void TestMainWindow::frame() {
    QCOMPARE(m_window->windowTitle(), Title);
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::Window));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY2(m_window->minimumSize() != m_window->maximumSize(), "the frame stays resizable");
    const QIcon icon = m_window->windowIcon();
    for (const int size : {16, 32, 48, 256})
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2((m_window->geometry().center() - screen.center()).manhattanLength() <= 2,
             "the window opens in the middle of the screen");
    QVERIFY2(!m_window->form().isWindow(), "the form is the window's client area");
}

void TestMainWindow::menus_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("keys");
    for (const MenuRow& row : Menus)
        QTest::newRow(row.name) << row.title << row.items << row.keys;
}

// Each item is named for a screen reader by its text, and no two items of a menu (nor two menus
// of the bar) share a letter.
void TestMainWindow::menus() {
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    QFETCH(QStringList, keys);
    QMenu* menu = menuTitled(*m_window, title);
    QVERIFY(menu);
    QStringList texts;
    QStringList shortcuts;
    QList<QChar> letters;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? u"—"_s : action->text());
        if (action->isSeparator())
            continue;
        shortcuts << action->shortcut().toString();
        QVERIFY2(!letters.contains(mnemonicOf(action->text())), qPrintable(action->text()));
        letters << mnemonicOf(action->text());
    }
    QCOMPARE(texts, items);
    QCOMPARE(shortcuts, keys);
    QVERIFY(!letters.contains(QChar()));

    QList<QChar> barLetters;
    for (const QAction* action : m_window->menuBar()->actions())
        barLetters << mnemonicOf(action->text());
    QCOMPARE(QSet<QChar>(barLetters.begin(), barLetters.end()).size(), barLetters.size());

    QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(menuInterface);
    QStringList names;
    for (int i = 0; i < menuInterface->childCount(); ++i)
        if (menuInterface->child(i)->role() != QAccessible::Separator)
            names << menuInterface->child(i)->text(QAccessible::Name);
    QStringList expected;
    for (const QString& item : items)
        if (item != u"—")
            expected << QString(item).remove(u'&');
    QCOMPARE(names, expected);
}

// The bar shows the picture menu's own actions: the same item, the same key, the same function.
void TestMainWindow::itemsAreThePictureMenusOwn() {
    PictureMenu& picture = m_window->form().pictureMenu();
    QMenu* file = menuTitled(*m_window, u"&Файл"_s);
    QMenu* edit = menuTitled(*m_window, u"&Правка"_s);
    QVERIFY(file->actions().contains(&picture.saveAction()));
    QVERIFY(file->actions().contains(&picture.printAction()));
    QVERIFY(edit->actions().contains(&picture.copyAction()));

    int asked = 0;
    int setUp = 0;
    picture.setSaveChooser([&](const QString&, const SaveFileType& type) {
        ++asked;
        return SaveTarget{QString(), &type};
    });
    picture.setPrintSetup([&](QPrinter&) {
        ++setUp;
        return false;
    });
    QGuiApplication::clipboard()->clear();
    picture.copyAction().trigger();
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
    // The window's keys: a picture is exported with Ctrl+E; Ctrl+S is the task's.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QWidget* field = m_window->form().findChild<QWidget*>(u"txt2"_s);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(setUp, 1);
}

// Alt with the underlined letter opens a menu (the letters are Cyrillic, as the Russian layout
// types them), and the underlined letter there chooses the item.
void TestMainWindow::lettersOpenMenusAndChooseItems() {
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QMenu* file = menuTitled(*m_window, u"&Файл"_s);
    QTest::sendKeyEvent(QTest::Click, m_window.get(), Qt::Key(u'Ф'), u"ф"_s, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QTest::sendKeyEvent(QTest::Click, file, Qt::Key(u'В'), u"в"_s, Qt::NoModifier);
    QTRY_COMPARE(m_ends, 1);
}

void TestMainWindow::quitAndCloseBoxEndAtOnce() {
    QMenu* file = menuTitled(*m_window, u"&Файл"_s);
    file->actions().constLast()->trigger();
    QCOMPARE(m_ends, 1);
    QTest::mouseClick(m_window->form().findChild<QPushButton*>(u"cmdExit"_s), Qt::LeftButton);
    QCOMPARE(m_ends, 2);
    m_window->close();
    QCOMPARE(m_ends, 3);
}

void TestMainWindow::aboutBox() {
    const QString text = aboutText();
    QVERIFY(text.contains(u"График скорости"_s));
    QVERIFY(text.contains(u"Версия "_s + programVersion()));
    QVERIFY(!programVersion().isEmpty());
    QVERIFY(text.contains(u"MIT"_s));
    QVERIFY(text.contains(u"Qt "_s + QString::fromLatin1(qVersion())));

    QString shownTitle;
    QString shownText;
    whenOpen<QMessageBox>(m_window.get(), [&](QMessageBox* box) {
        shownTitle = box->windowTitle();
        shownText = box->text();
    });
    menuTitled(*m_window, u"&Справка"_s)->actions().constFirst()->trigger();
    QCOMPARE(shownTitle, u"О программе"_s);
    QCOMPARE(shownText, text);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
