// The text field that hides its text by drawing it in its background color: selected it still
// shows nothing, it gives its text to no clipboard, and it takes typing as before.
#include "runtime/textbox.h"

#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QMenu>
#include <QSet>
#include <QStyleHints>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr Color Silver = Color::fromBgr(0xC0C0C0);
// What the window above the field selects in; the field's own selection follows it when shown.
const QColor WindowHighlight(0, 120, 215);
const QString Value = u"2.5"_s;
const QString Sentinel = u"on the clipboard before"_s;

enum class State { Hidden, Shown, ShownAgain };

} // namespace

Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Color)

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    // A caret that does not blink is drawn in every picture taken of a focused field.
    void initTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(0); }
    void init();
    void cleanup() { m_window.reset(); }

    void concealedWhenTheColorsMatch_data();
    void concealedWhenTheColorsMatch();
    void selectionShowsNothingWhileHidden_data();
    void selectionShowsNothingWhileHidden();
    void copyKeysGiveNothingWhileHidden_data();
    void copyKeysGiveNothingWhileHidden();
    void contextMenuGivesNothingWhileHidden_data();
    void contextMenuGivesNothingWhileHidden();
    void hiddenFieldTakesTyping();
    void undoAndRedoDoNothingWhileHidden_data();
    void undoAndRedoDoNothingWhileHidden();
    void contextMenuOffersNoUndoWhileHidden_data();
    void contextMenuOffersNoUndoWhileHidden();
    void contextMenuTellsNothingOfTheHiddenText();
    void inputMethodLearnsNothingWhileHidden_data();
    void inputMethodLearnsNothingWhileHidden();

private:
    void putInto(State state);
    void typeWithUndoAndRedo();
    // The field's pixels inside the frame the style draws around it, and their colors.
    QImage inside() const;
    QSet<QRgb> colorsInside() const;
    // The items of the menu the Menu key opens on the field, as "text" or "text (disabled)".
    QStringList contextMenuItems() const;

    std::unique_ptr<QWidget> m_window;
    TextBox* m_field = nullptr;
};

void TestTextBox::init() {
    m_window = std::make_unique<QWidget>();
    QPalette colors = m_window->palette();
    colors.setColor(QPalette::Highlight, WindowHighlight);
    colors.setColor(QPalette::HighlightedText, Qt::white);
    m_window->setPalette(colors);
    m_window->resize(200, 60);
    m_window->setFocusPolicy(Qt::StrongFocus);
    m_field = new TextBox(m_window.get());
    m_field->setGeometry(10, 10, 120, 26);
    m_field->setText(Value);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_field->setFocus();
    QGuiApplication::clipboard()->setText(Sentinel);
}

void TestTextBox::putInto(State state) {
    if (state == State::Shown)
        return;
    m_field->setForeColor(Silver);
    m_field->setBackColor(Silver);
    if (state == State::ShownAgain) {
        m_field->setForeColor(Black);
        m_field->setBackColor(White);
    }
}

QImage TestTextBox::inside() const {
    const QImage image = m_field->grab().toImage();
    const int inset = int(3 * image.devicePixelRatio());
    return image.copy(image.rect().adjusted(inset, inset, -inset, -inset));
}

QSet<QRgb> TestTextBox::colorsInside() const {
    const QImage image = inside();
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y) | 0xFF000000u);
    return colors;
}

void TestTextBox::concealedWhenTheColorsMatch_data() {
    QTest::addColumn<Color>("fore");
    QTest::addColumn<Color>("back");
    QTest::addColumn<bool>("concealed");
    QTest::newRow("black on white") << Black << White << false;
    QTest::newRow("silver on silver") << Silver << Silver << true;
    QTest::newRow("silver on white") << Silver << White << false;
    QTest::newRow("black on silver") << Black << Silver << false;
    QTest::newRow("white on white") << White << White << true;
}

void TestTextBox::concealedWhenTheColorsMatch() {
    QFETCH(Color, fore);
    QFETCH(Color, back);
    QFETCH(bool, concealed);
    m_field->setForeColor(fore);
    m_field->setBackColor(back);
    QCOMPARE(m_field->isConcealed(), concealed);
    QCOMPARE(m_field->text(), Value);
}

void TestTextBox::selectionShowsNothingWhileHidden_data() {
    QTest::addColumn<State>("state");
    QTest::newRow("hidden") << State::Hidden;
    QTest::newRow("shown") << State::Shown;
    QTest::newRow("shown again") << State::ShownAgain;
}

// Shown, a selected field is drawn in the window's selection colors. Hidden, it looks inside just
// as it does empty, its caret included, and is silver all over once the focus has left it.
void TestTextBox::selectionShowsNothingWhileHidden() {
    QFETCH(State, state);
    putInto(state);
    QTest::keySequence(m_field, QKeySequence::SelectAll);
    QVERIFY(m_field->hasSelectedText());
    const QImage selected = inside();
    if (state != State::Hidden) {
        QVERIFY(colorsInside().contains(WindowHighlight.rgb()));
        QCOMPARE(m_field->palette().color(QPalette::Highlight), WindowHighlight);
        return;
    }
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(m_field->palette().color(group, QPalette::Highlight), Silver.toQColor());
        QCOMPARE(m_field->palette().color(group, QPalette::HighlightedText), Silver.toQColor());
    }
    m_field->clear();
    QCOMPARE(inside(), selected);
    m_field->setText(Value);
    m_field->selectAll();
    m_window->setFocus();
    QCOMPARE(colorsInside(), QSet<QRgb>{Silver.toRgb()});
}

void TestTextBox::copyKeysGiveNothingWhileHidden_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("clipboard");
    const auto add = [](QKeySequence::StandardKey action) {
        for (const QKeySequence& keys : QKeySequence::keyBindings(action)) {
            const QString name = keys.toString(QKeySequence::PortableText);
            QTest::addRow("%s hidden", qPrintable(name)) << keys << State::Hidden << Sentinel;
            QTest::addRow("%s shown", qPrintable(name)) << keys << State::Shown << Value;
            QTest::addRow("%s shown again", qPrintable(name)) << keys << State::ShownAgain << Value;
        }
    };
    add(QKeySequence::Copy);
    add(QKeySequence::Cut);
}

void TestTextBox::copyKeysGiveNothingWhileHidden() {
    QFETCH(QKeySequence, keys);
    QFETCH(State, state);
    QFETCH(QString, clipboard);
    putInto(state);
    m_field->selectAll();
    QTest::keySequence(m_field, keys);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestTextBox::contextMenuGivesNothingWhileHidden_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("copyingItems");
    QTest::newRow("hidden") << State::Hidden << 0;
    QTest::newRow("shown") << State::Shown << 2;
    QTest::newRow("shown again") << State::ShownAgain << 2;
}

// Every item of the field's own context menu, chosen on the whole text selected: shown, Cut and
// Copy put it on the clipboard; hidden, none does.
void TestTextBox::contextMenuGivesNothingWhileHidden() {
    QFETCH(State, state);
    QFETCH(int, copyingItems);
    putInto(state);
    const qsizetype items =
        std::unique_ptr<QMenu>(m_field->createStandardContextMenu())->actions().size();
    int copying = 0;
    for (qsizetype i = 0; i < items; ++i) {
        m_field->setText(Value);
        m_field->selectAll();
        QGuiApplication::clipboard()->setText(Sentinel);
        const std::unique_ptr<QMenu> menu(m_field->createStandardContextMenu());
        menu->actions().at(i)->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied == Sentinel || copied == Value, qPrintable(copied));
        copying += copied == Value;
    }
    QCOMPARE(copying, copyingItems);
}

void TestTextBox::hiddenFieldTakesTyping() {
    putInto(State::Hidden);
    m_field->selectAll();
    QTest::keyClicks(m_field, u"12"_s);
    QCOMPARE(m_field->text(), u"12"_s);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QTest::keyClicks(m_field, u".5"_s);
    QCOMPARE(m_field->text(), u"1.5"_s);
    m_window->setFocus();
    QCOMPARE(colorsInside(), QSet<QRgb>{Silver.toRgb()});

    putInto(State::ShownAgain);
    QCOMPARE(m_field->text(), u"1.5"_s);
    QCOMPARE(m_field->displayText(), u"1.5"_s);
}

void TestTextBox::undoAndRedoDoNothingWhileHidden_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("text");
    const auto add = [](QKeySequence::StandardKey action, const QString& shown) {
        for (const QKeySequence& keys : QKeySequence::keyBindings(action)) {
            const QString name = keys.toString(QKeySequence::PortableText);
            QTest::addRow("%s hidden", qPrintable(name)) << keys << State::Hidden << Value;
            QTest::addRow("%s shown", qPrintable(name)) << keys << State::Shown << shown;
            QTest::addRow("%s shown again", qPrintable(name)) << keys << State::ShownAgain << shown;
        }
    };
    // Shown, Undo takes the typing back, Redo the BackSpace.
    add(QKeySequence::Undo, QString());
    add(QKeySequence::Redo, u"2."_s);
}

// Typed, with something to undo and something to redo. Qt's own Undo empties a field that hides
// its echo, whatever was typed, so the next drawing would use 0 with nothing on the screen to
// show it; hidden, Undo and Redo leave the text as it is.
void TestTextBox::typeWithUndoAndRedo() {
    m_field->clear();
    QTest::keyClicks(m_field, Value);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QTest::keySequence(m_field, QKeySequence::Undo);
    QCOMPARE(m_field->text(), Value);
}

void TestTextBox::undoAndRedoDoNothingWhileHidden() {
    QFETCH(QKeySequence, keys);
    QFETCH(State, state);
    QFETCH(QString, text);
    typeWithUndoAndRedo();
    putInto(state);
    QTest::keySequence(m_field, keys);
    QCOMPARE(m_field->text(), text);
}

void TestTextBox::contextMenuOffersNoUndoWhileHidden_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("offered");
    QTest::newRow("hidden") << State::Hidden << false;
    QTest::newRow("shown") << State::Shown << true;
    QTest::newRow("shown again") << State::ShownAgain << true;
}

QStringList TestTextBox::contextMenuItems() const {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, m_field->rect().center(),
                            m_field->mapToGlobal(m_field->rect().center()));
    QCoreApplication::sendEvent(m_field, &event);
    QMenu* menu = nullptr;
    [&] { QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))); }();
    if (!menu)
        return {};
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text().section(u'\t', 0, 0) +
                     (action->isEnabled() ? u""_s : u" (disabled)"_s);
    menu->close();
    return items;
}

// The menu the right mouse button or the Menu key opens on the field.
void TestTextBox::contextMenuOffersNoUndoWhileHidden() {
    QFETCH(State, state);
    QFETCH(bool, offered);
    typeWithUndoAndRedo();
    putInto(state);
    const QStringList items = contextMenuItems();
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.contains(QCoreApplication::translate("QLineEdit", "&Undo")), offered);
    QCOMPARE(items.contains(QCoreApplication::translate("QLineEdit", "&Redo")), offered);
}

// Qt greys «Выделить всё» out on an empty or wholly selected field and «Удалить» without a
// selection: pressing BackSpace until they change would count what is hidden. Hidden, the menu is
// one and the same, as for a field that holds text.
void TestTextBox::contextMenuTellsNothingOfTheHiddenText() {
    putInto(State::Hidden);
    const QString selectAll = QCoreApplication::translate("QLineEdit", "Select All");
    const QString remove = QCoreApplication::translate("QLineEdit", "Delete");
    QStringList first;
    for (const QString& text : {u"3,7"_s, u"1"_s, QString()}) {
        for (const bool selected : {false, true}) {
            m_field->setText(text);
            if (selected)
                m_field->selectAll();
            const QStringList items = contextMenuItems();
            if (first.isEmpty()) {
                first = items;
                QVERIFY2(items.contains(selectAll) && items.contains(remove),
                         qPrintable(items.join(u" | ")));
            }
            QCOMPARE(items, first);
        }
    }
}

void TestTextBox::inputMethodLearnsNothingWhileHidden_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("text");
    for (const QString& text : {u"3,7"_s, u"1"_s, QString()}) {
        QTest::addRow("hidden «%s»", qPrintable(text)) << State::Hidden << text;
        QTest::addRow("shown «%s»", qPrintable(text)) << State::Shown << text;
        QTest::addRow("shown again «%s»", qPrintable(text)) << State::ShownAgain << text;
    }
}

// An input method engine (IBus and its kin) asks the focused field through the platform plugin,
// with a query event, and with a place where a tap would put the caret. A hidden field answers
// exactly as it does empty, and gives no text; a shown one its text, caret and selection.
void TestTextBox::inputMethodLearnsNothingWhileHidden() {
    QFETCH(State, state);
    QFETCH(QString, text);
    static constexpr Qt::InputMethodQuery Queries[] = {
        Qt::ImSurroundingText,  Qt::ImCurrentSelection, Qt::ImTextBeforeCursor,
        Qt::ImTextAfterCursor,  Qt::ImCursorPosition,   Qt::ImAnchorPosition,
        Qt::ImAbsolutePosition, Qt::ImCursorRectangle,  Qt::ImAnchorRectangle};
    const auto answers = [this] {
        QVariantList answers;
        for (const Qt::InputMethodQuery query : Queries) {
            QInputMethodQueryEvent event(query);
            QCoreApplication::sendEvent(m_field, &event);
            answers << event.value(query);
        }
        answers << QGuiApplication::inputMethod()->queryFocusObject(
            Qt::ImCursorPosition, QPointF(m_field->width() - 4, m_field->height() / 2));
        return answers;
    };
    m_window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusObject(), m_field);
    putInto(state);
    m_field->clear();
    const QVariantList empty = answers();
    m_field->setText(text);
    m_field->end(false);
    m_field->cursorBackward(true, 1);
    const QVariantList holding = answers();
    if (state == State::Hidden) {
        QCOMPARE(holding, empty);
        QCOMPARE(holding.at(0).toString(), QString());
        return;
    }
    const auto caret = text.size() - (text.isEmpty() ? 0 : 1);
    QCOMPARE(holding.at(0).toString(), text);
    QCOMPARE(holding.at(1).toString(), text.mid(caret));
    QCOMPARE(holding.at(4).toInt(), caret);
    QCOMPARE(holding.at(9).toInt(), text.size());
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
