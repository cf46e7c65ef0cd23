#include "window/accessibility.h"

#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/fieldaccessible.h"
#include "window/form1.h"
#include "window/formfields.h"
#include "window/notification.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringView>

namespace {

struct AccessibleText {
    QStringView control;
    QStringView name;
    QStringView description; // empty where the name says it all
};

// The button names say what the button does, where the captions «Построить» and «Очистить» stand
// twice; the fields' names are in WindowFields.
constexpr AccessibleText AccessibleTexts[] = {
    {u"cmd1", u"Построить оси",
     u"Рисует оси t и v с подписями делений по полям «Ось Ot» и «Ось Ov»."},
    {u"cmd2", u"Очистить область графика", u"Стирает всё нарисованное; поля не меняются."},
    {u"cmd3", u"Построить график скорости",
     u"Рисует красную линию v = v0 + a·t от t = 0 до конца оси t."},
    {u"cmd4", u"Стереть график скорости",
     u"Закрашивает белым линию v = v0 + a·t для нынешних v0 и a."},
    {u"Command1", u"Показать сетку",
     u"Рисует светло-серые линии через каждую единицу по осям t и v."},
    {u"Command2", u"Скрыть начальные значения",
     u"Делает v0 и a невидимыми; график по-прежнему строится по ним."},
    {u"Command3", u"Показать начальные значения", u"Снова показывает v0 и a."},
    {u"cmd5", u"Очистить все поля и область графика", {}},
    {u"cmdExit", u"Выход из программы", {}},
    // Its description says what is drawn now (DrawingSpeech).
    {u"pic1", u"Область графика", {}},
};

// A plain widget is announced as a filler: the window is a frame with its title, the plotting
// area a picture. Installed before any widget exists, since Qt keeps the first interface it made
// for an object.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // Inside the main window, which is the frame, the form is only its client area.
    if (className == QLatin1String(Form1::staticMetaObject.className()) && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String(TextBox::staticMetaObject.className()))
        return new FieldAccessible(static_cast<TextBox*>(widget));
    if (className == QLatin1String(Notification::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

void installInterfaces() {
    QAccessible::installFactory(interfaceFor);
}
Q_CONSTRUCTOR_FUNCTION(installInterfaces)

} // namespace

void describeForAssistiveTechnology(QWidget& window) {
    const auto describe = [&window](QStringView name, QStringView accessibleName,
                                    QStringView description) {
        QWidget* control = window.findChild<QWidget*>(name.toString());
        if (control) {
            control->setAccessibleName(accessibleName.toString());
            control->setAccessibleDescription(description.toString());
        }
        return control;
    };
    for (const AccessibleText& text : AccessibleTexts)
        describe(text.control, text.name, text.description);
    for (const FormField& field : WindowFields) {
        QWidget* box =
            describe(field.field.control, field.accessibleName, field.accessibleDescription);
        // No mnemonic: an ampersand would change the labels' text.
        if (auto* label = window.findChild<QLabel*>(field.label.toString()))
            label->setBuddy(box);
    }
    sealConcealedFields(window.findChildren<TextBox*>());
}
