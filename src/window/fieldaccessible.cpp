#include "window/fieldaccessible.h"

#include "runtime/textbox.h"

#include <algorithm>
#include <QLabel>
#include <QPointer>

FieldAccessible::FieldAccessible(TextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

TextBox* FieldAccessible::box() const {
    return static_cast<TextBox*>(widget());
}

QString FieldAccessible::shownText() const {
    return box()->isConcealed() ? QString() : box()->text();
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return shownText();
    return QAccessibleWidget::text(kind);
}

// The password role (which passwordEdit gives on AT-SPI) makes a screen reader speak a typed key
// of a concealed field as a star, never as itself.
QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.passwordEdit = box()->isConcealed();
    return state;
}

// A screen reader speaks a field that is labelled by a label by that label's text in place of the
// field's name, and «Максимальное значение -» stands beside two fields. The label still names its
// field (its label-for relation), and Qt's frame around the field stays among the field's labels.
QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
FieldAccessible::relations(QAccessible::Relation match) const {
    auto relations = QAccessibleWidget::relations(match);
    relations.removeIf([](const std::pair<QAccessibleInterface*, QAccessible::Relation>& relation) {
        return relation.second.testFlag(QAccessible::Label) &&
               qobject_cast<QLabel*>(relation.first->object());
    });
    return relations;
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + box()->selectionLength();
}

int FieldAccessible::selectionCount() const {
    return !box()->isConcealed() && box()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0 && !box()->isConcealed())
        box()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0 && !box()->isConcealed())
        box()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const {
    return box()->isConcealed() ? 0 : box()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position) {
    if (!box()->isConcealed())
        box()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
    const QString text = shownText();
    if (endOffset < 0 || endOffset > text.size())
        endOffset = int(text.size());
    if (startOffset < 0 || startOffset > endOffset)
        return {};
    return text.mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const {
    return int(shownText().size());
}

QRect FieldAccessible::characterRect(int offset) const {
    const QRect local = box()->characterRect(offset);
    return local.isNull() ? QRect() : QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    if (box()->isConcealed())
        return -1;
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int /*startIndex*/, int endIndex) {
    setCursorPosition(endIndex);
}

QString FieldAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void FieldAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Through the edit's own commands, so that each change can be undone as typing can. Offsets are
// clamped to the text as GTK clamps them (an end below 0 is the text's end), and an empty range
// deletes nothing: a selection of none would leave del() to take the character after the caret.
void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (box()->isConcealed() || box()->isReadOnly())
        return;
    const int length = int(box()->text().size());
    const int end = endOffset < 0 || endOffset > length ? length : endOffset;
    const int start = std::clamp(startOffset, 0, end);
    if (start == end) {
        if (text.isEmpty())
            return;
        box()->setCursorPosition(start);
    } else {
        box()->setSelection(start, end - start);
    }
    if (text.isEmpty())
        box()->del();
    else
        box()->insert(text);
}

namespace {

QAccessible::UpdateHandler passedOn = nullptr;
// The object the last focus event was about.
QPointer<QObject> announcedFocus;

bool isCaretOrSelection(const QAccessibleEvent* event) {
    return event->type() == QAccessible::TextCaretMoved ||
           event->type() == QAccessible::TextSelectionChanged;
}

bool isDropped(const QAccessibleEvent* event) {
    const auto* box = qobject_cast<const TextBox*>(event->object());
    if (!box)
        return false;
    // A field taking the focus moves its caret before Qt announces the focus, and Orca takes such
    // a caret for the focus come and then announces nothing: the caret of a field counts only
    // once the field is announced as focused, and only while it keeps the focus.
    if (isCaretOrSelection(event) && (box != announcedFocus || !box->hasFocus()))
        return true;
    if (!box->isConcealed())
        return false;
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextAttributeChanged:
    case QAccessible::ValueChanged:
    case QAccessible::VisibleDataChanged:
        return true;
    default:
        return false;
    }
}

void sealedUpdate(QAccessibleEvent* event) {
    if (isDropped(event))
        return;
    if (event->type() == QAccessible::Focus)
        announcedFocus = event->object();
    if (passedOn) {
        passedOn(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(sealedUpdate);
}

// Qt has no event for a changed role, and AT-SPI clients keep the role they read first; an
// object that goes and a new one that comes are what every client follows.
void announceNewRole(TextBox* box) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* old = QAccessible::queryAccessibleInterface(box);
    if (!old)
        return;
    const QAccessible::Id id = QAccessible::uniqueId(old);
    QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(id);
    QAccessibleEvent created(box, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    if (box->hasFocus()) {
        QAccessibleEvent focus(box, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace

void sealConcealedFields(const QList<TextBox*>& fields) {
    static const bool installed = [] {
        passedOn = QAccessible::installUpdateHandler(sealedUpdate);
        return true;
    }();
    Q_UNUSED(installed);
    for (TextBox* box : fields)
        QObject::connect(box, &TextBox::concealedChanged, box, [box] { announceNewRole(box); });
}
