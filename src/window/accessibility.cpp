#include "window/accessibility.h"

#include "runtime/picturebox.h"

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

// The field names join the frame and the label they stand under, so that «Ось Ot» and «Ось Ov»
// no longer name two fields each; the button names say what the button does, where the captions
// «Построить» and «Очистить» stand twice.
constexpr AccessibleText AccessibleTexts[] = {
    {u"txt2", u"Ось Ot: максимальное значение",
     u"Правый конец оси времени t, в секундах. Enter — построить оси."},
    {u"txt3", u"Ось Ot: шаг подписи делений",
     u"Через сколько секунд подписывать деления оси t. Enter — построить оси."},
    {u"txt5", u"Ось Ov: максимальное значение",
     u"Верхний конец оси скорости v, в метрах в секунду. Enter — построить оси."},
    {u"txt6", u"Ось Ov: шаг подписи делений",
     u"Через сколько метров в секунду подписывать деления оси v, целое число. Enter — построить "
     u"оси."},
    {u"txt7", u"Начальная скорость v0, м/с",
     u"Скорость в момент t = 0. Enter — построить график скорости."},
    {u"txt8", u"Ускорение a, м/с²",
     u"На сколько метров в секунду скорость меняется за секунду. Enter — построить график "
     u"скорости."},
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
    {u"pic1", u"Область графика",
     u"График скорости v, м/с, от времени t, с: оси с подписями делений, сетка и красная линия "
     u"v = v0 + a·t."},
};

struct LabelOfField {
    QStringView label;
    QStringView field;
};

constexpr LabelOfField FieldLabels[] = {
    {u"Label4_1", u"txt2"},  {u"Label12_0", u"txt3"}, {u"Label4_0", u"txt5"},
    {u"Label12_1", u"txt6"}, {u"Label8", u"txt7"},    {u"Label9", u"txt8"},
};

// A plain widget is announced as a filler; the plotting area is a picture. Installed before any
// widget exists, since Qt keeps the first interface it made for an object.
QAccessibleInterface* pictureInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(PictureBox::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

void installPictureInterface() {
    QAccessible::installFactory(pictureInterface);
}
Q_CONSTRUCTOR_FUNCTION(installPictureInterface)

} // namespace

void describeForAssistiveTechnology(QWidget& window) {
    for (const AccessibleText& text : AccessibleTexts) {
        if (auto* control = window.findChild<QWidget*>(text.control.toString())) {
            control->setAccessibleName(text.name.toString());
            control->setAccessibleDescription(text.description.toString());
        }
    }
    // No mnemonic: an ampersand would change the labels' text.
    for (const LabelOfField& pair : FieldLabels) {
        if (auto* label = window.findChild<QLabel*>(pair.label.toString()))
            label->setBuddy(window.findChild<QWidget*>(pair.field.toString()));
    }
}
