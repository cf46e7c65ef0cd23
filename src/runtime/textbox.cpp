#include "runtime/textbox.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Ctrl+Y is Redo on some desktops and not on others; here it is Redo everywhere.
bool isRedo(const QKeyEvent* key) {
    return key->matches(QKeySequence::Redo) ||
           key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

// Outside Normal echo, Qt's undo empties the whole field: a hidden value would silently turn to 0.
bool isUndoOrRedo(const QKeyEvent* key) {
    return key->matches(QKeySequence::Undo) || isRedo(key);
}

// Qt 6.4 names no item of the menu it builds; its texts are its own, translated or not.
bool isItem(const QAction* item, const char* sourceText) {
    return item->text().startsWith(QCoreApplication::translate("QLineEdit", sourceText));
}

bool isUndoOrRedo(const QAction* item) {
    return isItem(item, "&Undo") || isItem(item, "&Redo");
}

// Qt enables these by the text and its selection, so that pressing BackSpace until they grey out
// would count a hidden value's characters. Chosen on an empty field, they do nothing.
bool followsTheText(const QAction* item) {
    return isItem(item, "Delete") || isItem(item, "Select All");
}

} // namespace

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent) {
    applyColors();
}

void TextBox::setForeColor(Color color) {
    m_foreColor = color;
    applyColors();
}

void TextBox::setBackColor(Color color) {
    m_backColor = color;
    applyColors();
}

// Every color group is set, so the desktop theme can neither recolor the field nor make it
// change when the window loses the focus. Only the roles set here are the field's own; the rest,
// the selection colors of a readable field among them, follow the window.
void TextBox::applyColors() {
    QPalette colors;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Text, m_foreColor.toQColor());
        colors.setColor(group, QPalette::Base, m_backColor.toQColor());
        if (isConcealed()) {
            colors.setColor(group, QPalette::Highlight, m_backColor.toQColor());
            colors.setColor(group, QPalette::HighlightedText, m_foreColor.toQColor());
        }
    }
    setPalette(colors);
    // Outside Normal, Qt's own line edit copies nothing to either clipboard (Ctrl+C, Ctrl+X, the
    // context menu, and the X11 selection that every keyboard or mouse selection fills), starts
    // no drag and draws no text or selection. NoEcho rather than Password: not even the length.
    setEchoMode(isConcealed() ? QLineEdit::NoEcho : QLineEdit::Normal);
    if (isConcealed() != m_concealed) {
        m_concealed = isConcealed();
        emit concealedChanged(m_concealed);
    }
}

QRect TextBox::characterRect(int position) const {
    const QString shown = displayText();
    if (isConcealed() || position < 0 || position >= shown.size())
        return {};
    // The caret's place is the one Qt gives out; the others follow from the font's advances.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int left = caret.center().x() + metrics.horizontalAdvance(shown.left(position)) -
                     metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {left, caret.top(), metrics.horizontalAdvance(shown.mid(position, 1)), caret.height()};
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

// Qt's line edit hands any input method its whole text and caret whatever it echoes, and every
// engine of the session may ask.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (isConcealed()) {
        switch (query) {
        case Qt::ImSurroundingText:
        case Qt::ImCurrentSelection:
        case Qt::ImTextBeforeCursor:
        case Qt::ImTextAfterCursor:
            return QString();
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
        case Qt::ImAbsolutePosition:
            return 0;
        default:
            break;
        }
    }
    return QLineEdit::inputMethodQuery(query, std::move(argument));
}

bool TextBox::hasOwnEdit(const QKeyEvent* key) const {
    if (isConcealed() || isReadOnly())
        return false;
    return isRedo(key) ? isRedoAvailable() : isUndoAvailable();
}

// QLineEdit claims Ctrl+Z and Ctrl+Shift+Z ahead of any shortcut, with or without an edit to undo.
// Only a shown field with an edit of its own keeps them; otherwise a shortcut of the window (such
// as the picture's undo) gets them, and with none they end here.
bool TextBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isUndoOrRedo(key)) {
            if (hasOwnEdit(key))
                event->accept();
            else
                event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (isUndoOrRedo(event)) {
        event->accept();
        if (!hasOwnEdit(event))
            return;
        if (isRedo(event))
            redo();
        else
            undo();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (isConcealed()) {
        for (QAction* action : menu->actions()) {
            if (isUndoOrRedo(action))
                action->setEnabled(false);
            else if (followsTheText(action))
                action->setEnabled(true);
        }
    }
    menu->popup(event->globalPos());
}
