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

    // Text in the color of its background cannot be read, and the field keeps it that way: its
    // selection is drawn in the same color, it gives its text to no clipboard and no drag, and
    // its own Undo and Redo do nothing (their keys go on to the window). It still takes typing,
    // and text() still reads it.
    bool isConcealed() const { return m_foreColor == m_backColor; }

    // Where the character at position is drawn, in the field's coordinates; empty while concealed.
    QRect characterRect(int position) const;

    // Concealed, the field tells an input method what a password entry does: no text around the
    // caret, no selection, the caret at its start.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

signals:
    void concealedChanged(bool concealed);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyColors();
    // Whether Undo or Redo, as that key asks, has an edit of the field's own to act on.
    bool hasOwnEdit(const QKeyEvent* key) const;

    Color m_foreColor = Black;
    Color m_backColor = White;
    bool m_concealed = false;
};
