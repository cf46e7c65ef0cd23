// The six fields of the window in their order, with all that the window knows of each: one row a
// field, so that a field is added or renamed here and everything that goes through them follows.
#pragma once

#include "plotting/operations.h"

#include <array>
#include <QStringView>

struct FormField {
    QStringView name;          // the control's name in the layout
    QString FieldTexts::*text; // where the operations find its text
    QStringView label;         // the label beside it, which names it to assistive technology
    QStringView enterPresses;  // the button Enter in the field presses
    QStringView accessibleName;
    QStringView accessibleDescription;
};

// The accessible names join the frame and the label a field stands under, so that «Ось Ot» and
// «Ось Ov» no longer name two fields each.
inline constexpr std::array<FormField, 6> WindowFields{{
    {u"txt2", &FieldTexts::tMax, u"Label4_1", u"cmd1", u"Ось Ot: максимальное значение",
     u"Правый конец оси времени t, в секундах. Enter — построить оси."},
    {u"txt3", &FieldTexts::tStep, u"Label12_0", u"cmd1", u"Ось Ot: шаг подписи делений",
     u"Через сколько секунд подписывать деления оси t. Enter — построить оси."},
    {u"txt5", &FieldTexts::vMax, u"Label4_0", u"cmd1", u"Ось Ov: максимальное значение",
     u"Верхний конец оси скорости v, в метрах в секунду. Enter — построить оси."},
    {u"txt6", &FieldTexts::vStep, u"Label12_1", u"cmd1", u"Ось Ov: шаг подписи делений",
     u"Через сколько метров в секунду подписывать деления оси v, целое число. Enter — построить "
     u"оси."},
    {u"txt7", &FieldTexts::v0, u"Label8", u"cmd3", u"Начальная скорость v0, м/с",
     u"Скорость в момент t = 0. Enter — построить график скорости."},
    {u"txt8", &FieldTexts::a, u"Label9", u"cmd3", u"Ускорение a, м/с²",
     u"На сколько метров в секунду скорость меняется за секунду. Enter — построить график "
     u"скорости."},
}};
