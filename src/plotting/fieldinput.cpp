// Reading a field: the reading rule, the roundings and the division, and their warnings.
#include "plotting/fieldinput.h"

#include "runtime/failure.h"

#include <charconv>
#include <cmath>
#include <QString>
#include <string>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
bool isSeparator(QChar c) {
    return c == u'.' || c == u',';
}

} // namespace

QString TooLargeMessage(const Field& field) {
    return QStringLiteral("Число в поле %1 слишком велико. %2")
        .arg(field.name.toString(), field.whenTooLarge.toString());
}

double ReadNumber(QStringView text, const Field& field) {
    qsizetype at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    // The Unicode minus is what a number copied from a document or a web page starts with.
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-' || text[at] == u'\u2212')) {
        negative = text[at] != u'+';
        ++at;
    }
    std::string number = "0"; // a leading zero lets ".5" and "5." parse the same way as "0.5"
    bool hasDigit = false;
    bool hasSeparator = false;
    bool wholePartNonZero = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c >= u'0' && c <= u'9') {
            hasDigit = true;
            wholePartNonZero = wholePartNonZero || (!hasSeparator && c != u'0');
            number += char(c.unicode());
        } else if (isSeparator(c) && !hasSeparator) {
            hasSeparator = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!hasDigit)
        return 0.0;
    if (number.back() == '.')
        number.pop_back();
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        if (wholePartNonZero)
            throw Failure(TooLargeMessage(field));
        value = 0.0; // so many zeros after the point that the number is 0 as a double
    }
    return negative ? -value : value;
}

std::int16_t RoundToInt16(double value, const Field& field) {
    // Half-way values below -32768 round to -32768 only at -32768.5 itself (ties go to even).
    if (!(value >= Int16Lowest - 0.5 && value < Int16Highest + 0.5))
        throw Failure(QStringLiteral("Число в поле %1 слишком велико по модулю. %2")
                          .arg(field.name.toString(), field.whenTooLarge.toString()));
    return std::int16_t(std::nearbyint(value));
}

double WholePart(double value) {
    return std::floor(value);
}

double Quotient(double dividend, double divisor, const Field& field) {
    if (divisor == 0.0)
        throw Failure(QStringLiteral("Поле %1 пустое или равно нулю. %2")
                          .arg(field.name.toString(), field.whenZero.toString()));
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient))
        throw Failure(
            QStringLiteral("Число в поле %1 слишком мало по модулю. Введите число побольше.")
                .arg(field.name.toString()));
    return quotient;
}
