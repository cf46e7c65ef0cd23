// What assistive technology learns of a TextBox: its own name before the label beside it, and of a
// concealed text nothing at all, neither through the field's interface nor through any event.
#pragma once

#include <QAccessibleWidget>

class TextBox;

// The field as a screen reader reads it. While the field is concealed it reads as an empty
// password field: no text, no length, the caret at 0, no selection, nothing to edit.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(TextBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TextBox* box() const;
    // The text as assistive technology may have it: empty while concealed.
    QString shownText() const;
};

// From now on no accessibility event of a concealed TextBox carries anything of its text (what
// was inserted, removed or selected, where the caret went), a field's caret and selection are told
// only once its focus has been, and a field that turns concealed or readable again is announced
// as the new object it becomes for assistive technology.
void sealConcealedFields(const QList<TextBox*>& fields);
