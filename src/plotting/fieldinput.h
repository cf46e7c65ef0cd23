// Reading the six fields: the reading rule, the two roundings and the one division, each failing
// with a warning that names the field.
#pragma once

#include "plotting/fields.h"

#include <cstdint>
#include <QString>
#include <QStringView>

// Leading blanks are skipped; the longest leading decimal number (sign, digits, one point or
// comma) is the value; anything else reads as 0. Throws Failure when the number is beyond a double.
double ReadNumber(QStringView text, const Field& field);
// The warning of a number beyond a double in that field.
QString TooLargeMessage(const Field& field);
// The same for the field's text as read at the click.
inline double ReadNumber(const FieldTexts& fields, const Field& field) {
    return ReadNumber(fields.*field.text, field);
}

// Nearest whole number, an exact half to the even neighbour; throws Failure outside -32768..32767.
// Ties go to even because std::nearbyint follows the rounding mode, and nothing here changes it
// from the default, round to nearest even.
std::int16_t RoundToInt16(double value, const Field& field);

// The largest whole number not greater than the value: a floor, so -0.5 gives -1, not 0.
double WholePart(double value);

// dividend / divisor; throws Failure when the divisor (read from the field) is 0, or when the
// quotient leaves the doubles.
double Quotient(double dividend, double divisor, const Field& field);
