// The text field of the form runtime: its text, and the colors of the text and the background.
#pragma once

#include "runtime/color.h"

#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color);
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);

private:
    void applyColors();

    Color m_foreColor = Black;
    Color m_backColor = White;
};
