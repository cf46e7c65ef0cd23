// Reading the six fields: the reading rule, the two roundings, the one division, and how a
// failure names a field to the user.
#pragma once

#include <cstdint>
#include <QStringView>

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
// Ties go to even because std::nearbyint follows the rounding mode, and nothing here changes it
// from the default, round to nearest even.
std::int16_t RoundToInt16(double value, const Field& field);

// The largest whole number not greater than the value: a floor, so -0.5 gives -1, not 0.
double WholePart(double value);

// dividend / divisor; throws Failure when the divisor (read from the field) is 0, or when the
// quotient leaves the doubles.
double Quotient(double dividend, double divisor, const Field& field);
