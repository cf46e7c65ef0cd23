#include "runtime/textbox.h"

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
