// What the window adds to each row of the fields' table: the label, the button Enter presses and
// what assistive technology is told, so that everything the window does with a field follows it.
#pragma once

#include "plotting/fields.h"

#include <array>
#include <QStringView>

struct FormField {
    const Field& field;       // the row of the fields' table: its text, its control's name
    QStringView label;        // the label beside it, which names it to assistive technology
    QStringView enterPresses; // the button Enter in the field presses
    QStringView accessibleName;
    QStringView accessibleDescription;
};

// The accessible names join the frame and the label a field stands under, so that «Ось Ot» and
// «Ось Ov» no longer name two fields each.
inline constexpr std::array<FormField, Fields.size()> WindowFields{{
    {FieldOf(&FieldTexts::tMax), u"Label4_1", u"cmd1", u"Ось Ot: максимальное значение",
     u"Правый конец оси времени t, в секундах. Enter — построить оси."},
    {FieldOf(&FieldTexts::tStep), u"Label12_0", u"cmd1", u"Ось Ot: шаг подписи делений",
     u"Через сколько секунд подписывать деления оси t. Enter — построить оси."},
    {FieldOf(&FieldTexts::vMax), u"Label4_0", u"cmd1", u"Ось Ov: максимальное значение",
     u"Верхний конец оси скорости v, в метрах в секунду. Enter — построить оси."},
    {FieldOf(&FieldTexts::vStep), u"Label12_1", u"cmd1", u"Ось Ov: шаг подписи делений",
     u"Через сколько метров в секунду подписывать деления оси v, целое число. Enter — построить "
     u"оси."},
    {FieldOf(&FieldTexts::v0), u"Label8", u"cmd3", u"Начальная скорость v0, м/с",
     u"Скорость в момент t = 0. Enter — построить график скорости."},
    {FieldOf(&FieldTexts::a), u"Label9", u"cmd3", u"Ускорение a, м/с²",
     u"На сколько метров в секунду скорость меняется за секунду. Enter — построить график "
     u"скорости."},
}};

// In the table's order, each row once: the window walks its fields in the table's order.
static_assert([] {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        if (&WindowFields[i].field != &Fields[i])
            return false;
    return true;
}());
