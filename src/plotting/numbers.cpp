#include "plotting/numbers.h"

#include "runtime/failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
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

namespace {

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

namespace {

// The counter moves through each binade (the doubles of one exponent, all multiples of one unit)
// with an increment that, once it has stepped inside the binade, no longer changes: a step rounds
// to the same multiple of the unit from every multiple, but for a step that lies exactly half-way,
// which rounds to an even multiple and from then on moves by the same even number of units. So
// within a binade, away from its edges, many passes can be counted at once.
struct Binade {
    double low;  // the smallest magnitude in it (0 for the subnormals)
    double unit; // the distance between neighbouring doubles in it
    int exponent;
};

Binade binadeOf(double magnitude) {
    const int exponent = std::max(std::ilogb(magnitude), -1022);
    return {exponent == -1022 ? 0.0 : std::ldexp(1.0, exponent), std::ldexp(1.0, exponent - 52),
            exponent};
}

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// The room between the magnitude and the binade's lower and upper edges, less a margin of one
// step and two units (one for the rounding of the sum, one for the roundings here), so that a pass
// from anywhere in that room rounds at this binade's unit and lands in it. The distances to the
// edges are exact; the top edge is never formed, as it may lie beyond a double. Negative when
// there is no such room.
struct Room {
    double below;
    double above;
};

Room roomInBinade(double counter, double step) {
    const double magnitude = std::abs(counter);
    const Binade binade = binadeOf(magnitude);
    const double half = std::ldexp(1.0, binade.exponent);
    const double margin = std::abs(step) + 2.0 * binade.unit;
    return {(magnitude - binade.low) - margin, ((half - magnitude) + half) - margin};
}

bool steppedInside(double counter, double step) {
    if (counter == 0.0 || !std::isfinite(counter) || !std::isfinite(step))
        return false;
    const Room room = roomInBinade(counter, step);
    return room.below >= 0.0 && room.above >= 0.0;
}

// How many passes, from a counter reached by a step inside its binade and now moving by
// `increment`, certainly keep that increment and stay short of the end; 0 when none do. Every
// estimate is rounded down with a margin for the roundings it took.
std::uint64_t passesAtOnce(double counter, double end, double step, double increment,
                           std::uint64_t most) {
    if (!steppedInside(counter, step) || increment == 0.0)
        return 0;
    const Room room = roomInBinade(counter, step);
    const bool growing = (counter > 0.0) == (increment > 0.0);
    const double distance = std::abs(increment);
    const double towardsEdge = growing ? room.above : room.below;
    const double towardsEnd = increment > 0.0 ? end - counter : counter - end;
    const double further = std::min(towardsEdge / distance, towardsEnd / distance);
    if (!(further >= 0.0))
        return 0;
    const auto steps = std::uint64_t(std::floor(further * (1.0 - 4.0 * Epsilon)));
    return std::min(steps + 1, most);
}

} // namespace

std::uint64_t CountedLoopPasses(double start, double end, double step, std::uint64_t most) {
    double counter = start;
    std::uint64_t passes = 0;
    bool steady = false; // the counter was reached by a step inside its binade
    while (step >= 0 ? counter <= end : counter >= end) {
        if (passes >= most)
            return most + 1;
        const double next = counter + step;
        if (steady) {
            const double increment = next - counter;
            const std::uint64_t atOnce = passesAtOnce(counter, end, step, increment, most - passes);
            if (atOnce > 1) {
                counter += double(atOnce) * increment;
                passes += atOnce;
                continue;
            }
        }
        ++passes;
        if (next == counter)
            return passes;
        steady = steppedInside(counter, step);
        counter = next;
    }
    return passes;
}

std::optional<std::uint64_t> PassBudget::take(double start, double end, double step) {
    const std::uint64_t passes = CountedLoopPasses(start, end, step, m_left);
    if (passes > m_left)
        return std::nullopt;
    m_left -= passes;
    return passes;
}

namespace {

// A whole number with its thousands apart, as Russian text writes them: 40 000 000.
QString grouped(double whole) {
    QString digits = QString::number(whole, 'f', 0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

// The largest number of the form d·10^k (d from 1 to 9) not above the value, 0 below 1.
double roundDown(double value) {
    if (!(value >= 1.0))
        return 0.0;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    return std::max(1.0, std::floor(value / power)) * power;
}

} // namespace

double LargestRoundEnd(double start, double step, std::uint64_t most) {
    // Nine tenths leaves room for the counter's drift; the loop itself has the last word.
    double end = roundDown(start + 0.9 * double(most) * step);
    while (end > 0.0 && CountedLoopPasses(start, end, step, most) > most)
        end = roundDown(end * (1.0 - Epsilon));
    return end;
}

QString TooManyForField(const Field& field, QStringView elements, double largestEnd) {
    return QStringLiteral("Число в поле %1 даёт слишком много %2: построение шло бы слишком долго. "
                          "Введите число не больше %3.")
        .arg(field.name.toString(), elements.toString(), grouped(largestEnd));
}

QString TooManyForFields(const Field& end, const Field& step, QStringView elements,
                         std::uint64_t most) {
    return QStringLiteral("Числа в полях %1 и %2 дают слишком много %3: построение шло бы слишком "
                          "долго. Введите в первое из них число поменьше или во второе шаг "
                          "побольше, чтобы %3 было не больше %4.")
        .arg(end.name.toString(), step.name.toString(), elements.toString(), grouped(double(most)));
}
