// The numeric rules of every drawing operation: reading a field, the two roundings, the one
// division, the counted loop, and the text of a printed label.
#pragma once

#include <cstdint>
#include <QString>
#include <QStringView>

// The left end of the t axis and the bottom end of the v axis, whatever the fields hold.
inline constexpr double AxisMin = -1.0;

// How a failure names a field to the user, and what it asks them to enter instead.
struct Field {
    QStringView name;
    QStringView whenZero;
    QStringView whenTooLarge;
};

inline constexpr Field TMaxField{u"«Максимальное значение» оси Ot", u"",
                                 u"Введите число поменьше."};
inline constexpr Field TStepField{u"«Шаг подписи делений» оси Ot",
                                  u"Введите шаг, не равный нулю, например 1 или 0,5.",
                                  u"Введите шаг от −27307 до 27306."};
inline constexpr Field VMaxField{u"«Максимальное значение» оси Ov", u"",
                                 u"Введите число поменьше."};
inline constexpr Field VStepField{
    u"«Шаг подписи делений» оси Ov",
    u"Шаг округляется до целого числа и сейчас равен 0. Введите целое число, не равное нулю, "
    u"например 1 или 2.",
    u"Введите целое число от −32768 до 32767."};
inline constexpr Field V0Field{u"«v0 =» (начальная скорость)", u"", u"Введите число поменьше."};
inline constexpr Field AField{u"«a =» (ускорение)", u"", u"Введите число поменьше."};

// Leading blanks are skipped; the longest leading decimal number (sign, digits, one point or
// comma) is the value; anything else reads as 0. Throws Failure when the number is beyond a double.
double ReadNumber(QStringView text, const Field& field);

// Nearest whole number, an exact half to the even neighbour; throws Failure outside -32768..32767.
std::int16_t RoundToInt16(double value, const Field& field);

// The largest whole number not greater than the value.
double WholePart(double value);

// dividend / divisor; throws Failure when the divisor (read from the field) is 0, or when the
// quotient leaves the doubles.
double Quotient(double dividend, double divisor, const Field& field);

// Runs body(counter) from start while the counter is not beyond end (<= end for a step >= 0,
// >= end for a negative step), adding the step to the counter after every pass. A loop whose
// counter no longer moves when the step is added stops rather than running forever.
template <typename Body> void CountedLoop(double start, double end, double step, Body&& body) {
    double counter = start;
    while (step >= 0 ? counter <= end : counter >= end) {
        body(counter);
        const double next = counter + step;
        if (next == counter)
            return;
        counter = next;
    }
}

// A label as a person writes it, with a decimal comma: the counter is shown with as many
// decimals as the step has (to 15 significant digits), so the residue an accumulating counter
// carries never shows, and with at most 15 significant digits; an exponent only from 1e15 on, or
// below 1 for a step of more than 15 decimals (3e-20).
QString LabelText(double value, double step);
