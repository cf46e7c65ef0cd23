// The six fields the drawings read, one row a field: where its text goes, the control it is typed
// into, and how a warning names it. The window adds its own columns to these rows.
#pragma once

#include "plotting/limits.h"

#include <array>
#include <QString>
#include <QStringView>

// The left end of the t axis, and the bottom end of the v axis unless the user sets another.
inline constexpr double AxisMin = -1.0;

// The six fields' texts, as read at the click, and the v axis's lower end set at that moment.
// Each is initialised, so that a designated initialiser may leave out what it does not need.
struct FieldTexts {
    QString tMax{};
    QString tStep{};
    QString vMax{};
    QString vStep{};
    QString v0{};
    QString a{};
    // Not a field: a setting of the run, negative, that every drawing's window starts v at.
    double vMin = AxisMin;
    friend bool operator==(const FieldTexts&, const FieldTexts&) = default;
};

struct Field {
    QString FieldTexts::*text; // where the operations find its text
    QStringView control;       // the control's name in the layout
    QStringView name;          // how a warning names it to the user
    QStringView whenZero;      // what a warning asks for instead of 0, where 0 cannot be used
    QStringView whenTooLarge;  // what a warning asks for instead of a number too large
};

// In the window's order, the order the focus walks them.
inline constexpr std::array<Field, 6> Fields{{
    {&FieldTexts::tMax, u"txt2", u"«Максимальное значение» оси Ot", u"",
     u"Введите число поменьше."},
    {&FieldTexts::tStep, u"txt3", u"«Шаг подписи делений» оси Ot",
     u"Введите шаг, не равный нулю, например 1 или 0,5.", TStepRangeText},
    {&FieldTexts::vMax, u"txt5", u"«Максимальное значение» оси Ov", u"",
     u"Введите число поменьше."},
    {&FieldTexts::vStep, u"txt6", u"«Шаг подписи делений» оси Ov",
     u"Шаг округляется до целого числа и сейчас равен 0. Введите целое число, не равное нулю, "
     u"например 1 или 2.",
     Int16RangeText},
    {&FieldTexts::v0, u"txt7", u"«v0 =» (начальная скорость)", u"", u"Введите число поменьше."},
    {&FieldTexts::a, u"txt8", u"«a =» (ускорение)", u"", u"Введите число поменьше."},
}};

// The row of the field whose text is `text`; a text without a row does not compile.
consteval const Field& FieldOf(QString FieldTexts::*text) {
    for (const Field& field : Fields)
        if (field.text == text)
            return field;
    throw "a FieldTexts member without a row in Fields";
}
