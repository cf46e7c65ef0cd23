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
// change when the window loses the focus.
void TextBox::applyColors() {
    QPalette colors = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Text, m_foreColor.toQColor());
        colors.setColor(group, QPalette::Base, m_backColor.toQColor());
    }
    setPalette(colors);
}
