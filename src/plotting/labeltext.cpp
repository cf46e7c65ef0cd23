// The text of a printed number: the counter as a person writes it.
#include "plotting/labeltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int SignificantDigits = 15;

// What writtenNumber shows: six significant digits, and a power of ten from 10^15 on or below
// 10^-6, as a person writes a number too long or too short to read.
constexpr int WrittenDigits = 6;
constexpr int SmallestPlainExponent = -6;
constexpr int LargestPlainExponent = 14;
constexpr QChar Minus(0x2212);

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

// The value with that many decimals, or fewer where a double holds no more significant digits,
// written with a point; far beyond the digits of a double, in exponent form.
std::string digitsOf(double value, int decimals) {
    char text[64];
    std::to_chars_result result;
    const double magnitude = std::abs(value);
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
    return std::string(text, result.ptr);
}

// A value that shows as nothing but zeros loses its minus sign; the point becomes a comma.
QString asWritten(std::string written) {
    if (written.front() == '-' && written.find_first_not_of("0.", 1) == std::string::npos)
        written.erase(0, 1);
    std::replace(written.begin(), written.end(), '.', ',');
    return QString::fromLatin1(written);
}

QString superscript(int exponent) {
    static constexpr char16_t Digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString raised = exponent < 0 ? QStringLiteral("⁻") : QString();
    for (const char digit : std::to_string(std::abs(exponent)))
        raised += QChar(Digits[digit - '0']);
    return raised;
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

QString writtenNumber(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("?");
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, WrittenDigits - 1);
    const std::string text(buffer, written.ptr);
    // d.ddddde±XX, with a leading '-' for a negative value.
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(1, 1);
    int exponent = std::atoi(text.c_str() + e + 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty())
        return QStringLiteral("0");

    QString number;
    if (exponent >= SmallestPlainExponent && exponent <= LargestPlainExponent) {
        if (exponent < 0) {
            digits.insert(0, std::size_t(-exponent), '0');
            exponent = 0;
        }
        if (digits.size() <= std::size_t(exponent))
            digits.append(std::size_t(exponent) + 1 - digits.size(), '0');
        number = QString::fromLatin1(digits.substr(0, std::size_t(exponent) + 1));
        if (digits.size() > std::size_t(exponent) + 1)
            number +=
                QLatin1Char(',') + QString::fromLatin1(digits.substr(std::size_t(exponent) + 1));
    } else {
        number = QString::fromLatin1(digits.substr(0, 1));
        if (digits.size() > 1)
            number += QLatin1Char(',') + QString::fromLatin1(digits.substr(1));
        number += QStringLiteral("·10") + superscript(exponent);
    }
    return negative ? Minus + number : number;
}
