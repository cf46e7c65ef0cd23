#include "plotting/numbers.h"

#include "runtime/failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
bool isSeparator(QChar c) {
    return c == u'.' || c == u',';
}

QString tooLargeMessage(const Field& field) {
    return QStringLiteral("Число в поле %1 слишком велико. %2")
        .arg(field.name.toString(), field.whenTooLarge.toString());
}

} // namespace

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
            throw Failure(tooLargeMessage(field));
        value = 0.0; // so many zeros after the point that the number is 0 as a double
    }
    return negative ? -value : value;
}

std::int16_t RoundToInt16(double value, const Field& field) {
    // Half-way values below -32768 round to -32768 only at -32768.5 itself (ties go to even).
    if (!(value >= -32768.5 && value < 32767.5))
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

namespace {

// The decimals of the shortest form that reads back as the step: 0.1 has 1, 0.25 has 2, 2 has 0.
int decimalsOf(double step) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, std::abs(step), std::chars_format::scientific);
    const std::string_view written(text, std::size_t(result.ptr - text));
    const auto exponentAt = written.find('e');
    const auto mantissa = written.substr(0, exponentAt);
    const int fractionDigits =
        mantissa.find('.') == std::string_view::npos ? 0 : int(mantissa.size()) - 2;
    int exponent = 0;
    const auto exponentText = written.substr(exponentAt + 1);
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    return std::max(0, fractionDigits - exponent);
}

} // namespace

namespace {

constexpr int SignificantDigits = 15;

// The value with that many decimals, or fewer where a double holds no more significant digits,
// written with a point; far beyond the digits of a double, in exponent form.
std::string digitsOf(double value, int decimals) {
    char text[64];
    std::to_chars_result result;
    const double magnitude = std::abs(value);
    if (magnitude >= 1.0)
        decimals =
            std::min(decimals, SignificantDigits - 1 - int(std::floor(std::log10(magnitude))));
    if (!std::isfinite(value) || magnitude >= 1e15 || decimals > SignificantDigits) {
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                               SignificantDigits);
    } else {
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                               std::max(0, decimals));
    }
    return std::string(text, result.ptr);
}

// A value that shows as nothing but zeros loses its minus sign; the point becomes a comma.
QString asWritten(std::string written) {
    if (written.front() == '-' && written.find_first_not_of("0.", 1) == std::string::npos)
        written.erase(0, 1);
    std::replace(written.begin(), written.end(), '.', ',');
    return QString::fromLatin1(written);
}

} // namespace

QString DecimalText(double value, int decimals) {
    return asWritten(digitsOf(value, decimals));
}

QString LabelText(double value, double step) {
    const int decimals = std::isfinite(step) && step != 0.0 ? decimalsOf(step) : SignificantDigits;
    std::string written = digitsOf(value, decimals);
    if (written.find('.') != std::string::npos && written.find('e') == std::string::npos) {
        while (written.back() == '0')
            written.pop_back();
        if (written.back() == '.')
            written.pop_back();
    }
    return asWritten(std::move(written));
}
