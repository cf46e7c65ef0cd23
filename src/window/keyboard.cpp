#include "window/keyboard.h"

#include "window/formfields.h"

#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringView>

namespace {

// A QPushButton outside a dialog takes Enter only as an auto-default button, and such a button
// turns default, and is drawn so, whenever it has the focus; the filter leaves every look alone.
class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

    void pressWithEnter(QObject* control, QPushButton* button) {
        m_buttons.insert(control, button);
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
                return false;
            QPushButton* button = m_buttons.value(watched);
            if (!button)
                return false;
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // Not for a context menu, whose Copy needs the selection, nor for another window:
            // the focus is still in the field there, and Qt keeps the selection for the same two.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* field = qobject_cast<QLineEdit*>(watched);
            if (field && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                field->setCursorPosition(0);
        }
        return false;
    }

private:
    QHash<QObject*, QPushButton*> m_buttons;
};

} // namespace

void useKeyboard(QWidget& window) {
    auto* filter = new KeyboardFilter(&window);
    for (const FormField& press : WindowFields) {
        auto* field = window.findChild<QLineEdit*>(press.field.control.toString());
        auto* button = window.findChild<QPushButton*>(press.enterPresses.toString());
        if (field && button)
            filter->pressWithEnter(field, button);
    }
    for (QPushButton* button : window.findChildren<QPushButton*>())
        filter->pressWithEnter(button, button);
}
