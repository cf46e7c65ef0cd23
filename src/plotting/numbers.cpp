#include "plotting/numbers.h"

#include "runtime/failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

constexpr int SignificantDigits = 15;

// The decimals of a number written in scientific form: 2.5e-01 has 2, 3e-20 has 20, 2e+00 has 0.
int decimalsOfScientific(std::string_view written) {
    const auto exponentAt = written.find('e');
    const auto mantissa = written.substr(0, exponentAt);
    // Trailing zeros of the fraction count for nothing; a mantissa has one digit before the point.
    const auto lastDigit = mantissa.find_last_not_of('0');
    const int fractionDigits =
        mantissa.find('.') == std::string_view::npos ? 0 : int(lastDigit) - 1;
    int exponent = 0;
    const auto exponentText = written.substr(exponentAt + 1);
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    return std::max(0, fractionDigits - exponent);
}

// The decimals of the step's shortest form, or of its first 15 significant digits when those
// have fewer: 0.1 has 1, 0.25 has 2, 2 has 0, and 0.1 + 0.2 (0.30000000000000004) has 1, as 0.3.
int decimalsOf(double step) {
    char shortest[64], cut[64];
    const double magnitude = std::abs(step);
    const auto shortestEnd = std::to_chars(shortest, shortest + sizeof shortest, magnitude,
                                           std::chars_format::scientific)
                                 .ptr;
    const auto cutEnd = std::to_chars(cut, cut + sizeof cut, magnitude,
                                      std::chars_format::scientific, SignificantDigits - 1)
                            .ptr;
    return std::min(decimalsOfScientific({shortest, std::size_t(shortestEnd - shortest)}),
                    decimalsOfScientific({cut, std::size_t(cutEnd - cut)}));
}

int significantDigits(std::string_view written) {
    int digits = 0;
    bool started = false;
    for (const char c : written.substr(0, written.find('e'))) {
        started = started || (c >= '1' && c <= '9');
        digits += started && c >= '0' && c <= '9';
    }
    return digits;
}

// For a step finer than 15 decimals and a magnitude below 1: the value rounded to the step's
// decimals (its exact expansion cut there) in the shortest form that reads back as that, so that
// the residue of a counter's additions does not show; the value's first 15 significant digits
// when the rounded value has more.
std::to_chars_result writeFine(char* first, char* last, double value, int decimals) {
    char fixed[400];
    const auto cut =
        std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed, decimals);
    double rounded = value;
    if (cut.ec == std::errc())
        std::from_chars(fixed, cut.ptr, rounded);
    const auto result = std::to_chars(first, last, rounded, std::chars_format::general);
    if (result.ec == std::errc() &&
        significantDigits({first, std::size_t(result.ptr - first)}) <= SignificantDigits)
        return result;
    return std::to_chars(first, last, value, std::chars_format::general, SignificantDigits);
}

} // namespace

QString LabelText(double value, double step) {
    char text[64];
    std::to_chars_result result;
    const double magnitude = std::abs(value);
    int decimals = std::isfinite(step) && step != 0.0 ? decimalsOf(step) : SignificantDigits;
    if (std::isfinite(value) && magnitude >= 1.0)
        decimals =
            std::min(decimals, SignificantDigits - 1 - int(std::floor(std::log10(magnitude))));
    if (std::isfinite(value) && magnitude < 1.0 && decimals > SignificantDigits) {
        result = writeFine(text, text + sizeof text, value, decimals);
    } else if (!std::isfinite(value) || magnitude >= 1e15 || decimals > SignificantDigits) {
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                               SignificantDigits);
    } else {
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                               std::max(0, decimals));
    }
    std::string written(text, result.ptr);
    if (written.find('.') != std::string::npos && written.find('e') == std::string::npos) {
        while (written.back() == '0')
            written.pop_back();
        if (written.back() == '.')
            written.pop_back();
    }
    if (written == "-0")
        written = "0";
    std::replace(written.begin(), written.end(), '.', ',');
    return QString::fromLatin1(written);
}
