// The bounds a field's number meets on its way into a drawing, and the warning texts that quote
// them, checked against those bounds when the program is compiled.
#pragma once

#include <cstdint>
#include <limits>
#include <QStringView>
#include <string_view>

// What RoundToInt16 gives: a 16-bit whole number.
inline constexpr int Int16Lowest = std::numeric_limits<std::int16_t>::min();
inline constexpr int Int16Highest = std::numeric_limits<std::int16_t>::max();
// DrawAxes ends its t labels at tMax − RoundToInt16(tStep · TLabelsEndFactor).
inline constexpr double TLabelsEndFactor = 1.2;

namespace limits_detail {

// Whether RoundToInt16 takes the value: a half rounds to even, so -32768.5 does and 32767.5 not.
constexpr bool roundsToInt16(double value) {
    return value >= Int16Lowest - 0.5 && value < Int16Highest + 0.5;
}

// The lowest and the highest whole n whose n · factor RoundToInt16 takes, searched from the
// quotient, which may lie a rounding off.
constexpr int lowestWholeFor(double factor) {
    int n = int((Int16Lowest - 0.5) / factor);
    while (roundsToInt16((n - 1) * factor))
        --n;
    while (!roundsToInt16(n * factor))
        ++n;
    return n;
}
constexpr int highestWholeFor(double factor) {
    int n = int((Int16Highest + 0.5) / factor);
    while (roundsToInt16((n + 1) * factor))
        ++n;
    while (!roundsToInt16(n * factor))
        --n;
    return n;
}

// A text with two whole numbers in it, written as Russian text writes them (− for minus).
struct RangeText {
    char16_t chars[96] = {};
    qsizetype size = 0;

    constexpr void append(std::u16string_view text) {
        for (const char16_t c : text)
            chars[size++] = c;
    }
    constexpr void append(int number) {
        if (number < 0)
            chars[size++] = u'\u2212';
        char16_t digits[12] = {};
        int count = 0;
        for (long long rest = number < 0 ? -(long long)number : number; count == 0 || rest > 0;
             rest /= 10)
            digits[count++] = char16_t(u'0' + rest % 10);
        while (count > 0)
            chars[size++] = digits[--count];
    }
    constexpr bool is(QStringView text) const {
        if (text.size() != size)
            return false;
        for (qsizetype i = 0; i < size; ++i)
            if (text.utf16()[i] != chars[i])
                return false;
        return true;
    }
};

constexpr RangeText rangeText(std::u16string_view before, int low, std::u16string_view between,
                              int high, std::u16string_view after) {
    RangeText text;
    text.append(before);
    text.append(low);
    text.append(between);
    text.append(high);
    text.append(after);
    return text;
}

inline constexpr RangeText TStepRange =
    rangeText(u"Введите шаг от ", lowestWholeFor(TLabelsEndFactor), u" до ",
              highestWholeFor(TLabelsEndFactor), u".");
inline constexpr RangeText Int16Range =
    rangeText(u"Введите целое число от ", Int16Lowest, u" до ", Int16Highest, u".");

} // namespace limits_detail

// The whole tSteps whose labels' end DrawAxes can round.
inline constexpr int TStepLowest = limits_detail::lowestWholeFor(TLabelsEndFactor);
inline constexpr int TStepHighest = limits_detail::highestWholeFor(TLabelsEndFactor);

// What the warnings of a number beyond those bounds ask for. Literals, since a sanitizer build
// cannot take the address of a computed text at compile time; each is checked against the text
// its bounds give, so that a bound changed without its text does not build.
inline constexpr QStringView TStepRangeText = u"Введите шаг от −27307 до 27306.";
inline constexpr QStringView Int16RangeText = u"Введите целое число от −32768 до 32767.";
static_assert(limits_detail::TStepRange.is(TStepRangeText), "the t step's range in its warning");
static_assert(limits_detail::Int16Range.is(Int16RangeText), "the 16-bit range in its warning");
