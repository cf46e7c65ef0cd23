// LabelText over all doubles: no crash, no residue (no digit finer than the step's, at most 15
// significant digits), and what it shows, read back with ReadNumber, lies within half a step.
#include "plotting/countedloop.h"
#include "plotting/fieldinput.h"
#include "plotting/labeltext.h"
#include "plotting/operations.h"
#include "runtime/failure.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <QString>
#include <string>
#include <string_view>

// The input: the value's bits, then the step's (8 bytes each, little-endian; missing bytes are 0).
// A 17th byte adds the labels of that many passes of an axis loop over the step, as DrawAxes
// counts them; three more bytes replace the step by one typed as a short decimal (a 16-bit whole
// number of units and how many decimals they have), so that the loop meets steps such as 0,1.
//
// What each label must satisfy:
// - a value that is not finite prints as nan, inf or -inf, nothing else is checked;
// - a finite value prints as -?digits[,digits][e±digits], without "-0", trailing zeros after the
//   comma, or leading zeros, and with at most 15 significant digits;
// - for a finite step other than 0, the label has no more decimals than the step's shortest form:
//   that is what keeps the residue of an accumulated counter out;
// - no exponent below 1e15 unless the step has more than 15 decimals (finer than 1e-15, or more
//   than 15 significant digits): the exponent is beyond what ReadNumber reads, and the ordinary
//   steps never need it;
// - read back (ReadNumber; in the exponent form ReadNumber of the digits before the e, times the
//   power of ten) it lies within half a step of the value, plus half a unit of its 15th significant
//   digit, which at most is 5e-15 times the value: a label has only 15 digits, so beyond 1e14 or
//   so even a whole step cannot always show. A step of 0 or one not finite counts as 1e-15, the
//   finest a label shows then;
// - in the loop, a counter within a quarter of the step's last decimal of its exact multiple
//   (judged from a bound on the rounding the additions carry) prints exactly that multiple, when
//   it has at most 15 significant digits and lies below 1e15.

namespace {

[[noreturn]] void fail(const char* what, double value, double step, const QString& text) {
    std::fprintf(stderr, "LabelText(%.17g [%a], %.17g [%a]) = \"%s\": %s\n", value, value, step,
                 step, text.toUtf8().constData(), what);
    std::abort();
}

double doubleAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint8_t bytes[8] = {};
    if (size > at)
        std::memcpy(bytes, data + at, std::min<std::size_t>(8, size - at));
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The step's shortest decimal form as a whole number of units and how many decimals they have:
// 0.25 is 25 with 2, 3e-20 is 3 with 20, 2e20 is 2e20 with 0.
struct Decimal {
    __int128 units = 0; // with the step's sign
    int decimals = 0;
};

Decimal shortestForm(double step) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, step, std::chars_format::scientific).ptr;
    const std::string_view written(text, std::size_t(end - text));
    const auto e = written.find('e');
    int exponent = 0;
    const std::string_view exponentText = written.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+'), written.data() + written.size(),
                    exponent);
    Decimal form;
    int fractionDigits = 0;
    bool inFraction = false;
    for (const char c : written.substr(0, e)) {
        if (c == '.') {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            form.units = form.units * 10 + (c - '0');
            fractionDigits += inFraction;
        }
    }
    form.decimals = fractionDigits - exponent;
    for (; form.decimals < 0; ++form.decimals) // at most 308 for the largest steps
        form.units = form.units > std::numeric_limits<__int128>::max() / 10 ? 0 : form.units * 10;
    if (step < 0)
        form.units = -form.units;
    return form;
}

// A label taken apart: sign, digits before and after the comma, exponent.
struct Parsed {
    bool negative = false;
    std::string whole, fraction;
    bool hasExponent = false;
    int exponent = 0;
};

std::optional<Parsed> parse(std::string_view text) {
    Parsed label;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        label.negative = true;
        ++at;
    }
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        label.whole += text[at++];
    if (label.whole.empty())
        return std::nullopt;
    if (at < text.size() && text[at] == ',') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            label.fraction += text[at++];
        if (label.fraction.empty())
            return std::nullopt;
    }
    if (at < text.size() && text[at] == 'e') {
        label.hasExponent = true;
        ++at;
        if (at >= text.size() || (text[at] != '+' && text[at] != '-'))
            return std::nullopt;
        const bool negativeExponent = text[at++] == '-';
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + text.size(), label.exponent);
        if (error != std::errc() || end == text.data() + at)
            return std::nullopt;
        at = std::size_t(end - text.data());
        if (negativeExponent)
            label.exponent = -label.exponent;
    }
    if (at != text.size())
        return std::nullopt;
    return label;
}

void checkLabel(double value, double step, const QString& text) {
    const std::string latin1 = text.toStdString();
    if (!std::isfinite(value)) {
        const char* expected = std::isnan(value) ? nullptr : value > 0 ? "inf" : "-inf";
        if (expected ? latin1 != expected : latin1 != "nan" && latin1 != "-nan")
            fail("not the text of a value that is not finite", value, step, text);
        return;
    }
    const auto label = parse(latin1);
    if (!label)
        fail("not a number as ReadNumber reads it, with an optional exponent", value, step, text);
    if (label->whole.size() > 1 && label->whole[0] == '0')
        fail("leading zero", value, step, text);
    if (!label->fraction.empty() && label->fraction.back() == '0')
        fail("trailing zero after the comma", value, step, text);
    const std::string digits = label->whole + label->fraction;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos && label->negative)
        fail("negative zero", value, step, text);
    const int significant =
        first == std::string::npos ? 0 : int(digits.find_last_not_of('0') - first + 1);
    if (significant > 15)
        fail("more than 15 significant digits", value, step, text);

    const bool stepUsable = std::isfinite(step) && step != 0.0;
    const int stepDecimals = stepUsable ? shortestForm(step).decimals : 15;
    const int shownDecimals = int(label->fraction.size()) - label->exponent;
    if (stepUsable && shownDecimals > stepDecimals)
        fail("a decimal finer than the step's: residue", value, step, text);
    if (label->hasExponent && std::abs(value) < 1e15 && stepDecimals <= 15)
        fail("an exponent where a plain number serves", value, step, text);

    // Long double keeps the power of ten and the difference free of any rounding that matters.
    const std::size_t e = latin1.find('e');
    double mantissa;
    try {
        mantissa = ReadNumber(text.left(e == std::string::npos ? -1 : qsizetype(e)),
                              FieldOf(&FieldTexts::tMax));
    } catch (const Failure&) {
        fail("ReadNumber cannot read it back", value, step, text);
    }
    const long double shown = mantissa * std::pow(10.0L, label->exponent);
    const long double halfStep = stepUsable ? std::abs(step) / 2.0L : 0.5e-15L;
    const long double allowed = halfStep * (1 + 1e-14L) + 5.5e-15L * std::abs(value) +
                                std::numeric_limits<double>::denorm_min();
    if (!(std::abs(shown - value) <= allowed))
        fail("read back, more than half a step from the value", value, step, text);
}

double ulp(double x) {
    x = std::abs(x);
    return std::isfinite(x) ? std::nextafter(x, HUGE_VAL) - x : HUGE_VAL;
}

// The exact multiple units * 10^-decimals as a label writes it, or nothing when it has more than
// 15 significant digits or lies beyond 1e15.
std::optional<std::string> exactText(__int128 units, int decimals) {
    if (units == 0)
        return std::string("0");
    const bool negative = units < 0;
    std::string digits;
    for (unsigned __int128 rest = negative ? -(unsigned __int128)units : units; rest != 0;
         rest /= 10)
        digits.insert(digits.begin(), char('0' + int(rest % 10)));
    const auto last = digits.find_last_not_of('0');
    if (int(last + 1) > 15 || int(digits.size()) - decimals > 15)
        return std::nullopt;
    if (int(digits.size()) <= decimals)
        digits.insert(0, std::size_t(decimals + 1) - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - std::size_t(decimals));
    std::string fraction = digits.substr(digits.size() - std::size_t(decimals));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += ',' + fraction;
    return negative ? '-' + text : text;
}

// The labels of an axis loop from WholePart(AxisMin / step) * step, as DrawAxes counts them.
void checkAxisLoop(double step, int passes) {
    if (!std::isfinite(step) || step == 0.0)
        return;
    double startUnits;
    try {
        startUnits = WholePart(Quotient(AxisMin, step, FieldOf(&FieldTexts::tStep)));
    } catch (const Failure&) {
        return;
    }
    const double start = startUnits * step;
    const Decimal form = shortestForm(step);
    const bool exactKnown = std::abs(startUnits) < 0x1p62 && form.units != 0 &&
                            form.decimals <= 330 &&
                            (form.units < 0 ? -form.units : form.units) < (__int128(1) << 64);
    struct Enough {};
    int pass = 0;
    double largest = std::abs(start);
    try {
        CountedLoop(start, step > 0 ? HUGE_VAL : -HUGE_VAL, step, [&](double counter) {
            if (pass == passes)
                throw Enough{};
            const QString text = LabelText(counter, step);
            checkLabel(counter, step, text);
            largest = std::max(largest, std::abs(counter));
            if (exactKnown) {
                // The counter against its exact multiple: the start's rounding, each addition's,
                // and the step's own distance from its decimal form, times the multiple.
                const __int128 multiple = __int128(startUnits) + pass;
                const double units = std::abs(double(multiple));
                const double drift =
                    0.5 * (ulp(start) + pass * ulp(largest) + units * ulp(step) * 1.0000001);
                const double quarterUnit = 0.25 * std::pow(10.0, -form.decimals);
                const auto expected = exactText(multiple * form.units, form.decimals);
                if (expected && drift < quarterUnit && std::abs(counter) < 1e15 &&
                    text.toStdString() != *expected) {
                    const std::string what = "an accumulated multiple not shown as " + *expected;
                    fail(what.c_str(), counter, step, text);
                }
            }
            ++pass;
        });
    } catch (const Enough&) {
    }
}

// A step typed as a short decimal: units of 10^-decimals.
double typedStep(const std::uint8_t* bytes) {
    const int units = std::int16_t(bytes[0] | bytes[1] << 8);
    const int decimals = bytes[2] % 21;
    std::string digits = std::to_string(std::abs(units));
    if (int(digits.size()) <= decimals)
        digits.insert(0, std::size_t(decimals + 1) - digits.size(), '0');
    digits.insert(digits.size() - std::size_t(decimals), 1, ',');
    return ReadNumber(QString::fromLatin1((units < 0 ? "-" : "") + digits),
                      FieldOf(&FieldTexts::tStep));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double value = doubleAt(data, size, 0);
    double step = doubleAt(data, size, 8);
    if (size >= 20)
        step = typedStep(data + 17);
    checkLabel(value, step, LabelText(value, step));
    if (size >= 17)
        checkAxisLoop(step, data[16]);
    return 0;
}
