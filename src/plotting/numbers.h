// The numeric rules of every drawing operation: reading a field, the two roundings, the one
// division, the counted loop, and the text of a printed label.
#pragma once

#include "runtime/events.h"
#include "runtime/failure.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <QString>
#include <QStringView>
#include <utility>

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
// Ties go to even because std::nearbyint follows the rounding mode, and nothing here changes it
// from the default, round to nearest even.
std::int16_t RoundToInt16(double value, const Field& field);

// The largest whole number not greater than the value: a floor, so -0.5 gives -1, not 0.
double WholePart(double value);

// dividend / divisor; throws Failure when the divisor (read from the field) is 0, or when the
// quotient leaves the doubles.
double Quotient(double dividend, double divisor, const Field& field);

// A fuzz build makes at most this many passes of each counted loop, and then goes on after it as
// though the loop had ended: a few dozen passes reach every branch that a longer loop reaches, and
// keep each input quick. Every other build makes them all (0).
#ifdef VELOCITY_FUZZ_MOST_PASSES
inline constexpr std::uint64_t FuzzMostPasses = VELOCITY_FUZZ_MOST_PASSES;
#else
inline constexpr std::uint64_t FuzzMostPasses = 0;
#endif

// Runs body(counter) from start while the counter is not beyond end (<= end for a step >= 0,
// >= end for a negative step), adding the step to the counter after every pass. A loop whose
// counter no longer moves when the step is added stops rather than running forever.
template <typename Body> void CountedLoop(double start, double end, double step, Body&& body) {
    double counter = start;
    [[maybe_unused]] std::uint64_t passes = 0;
    while (step >= 0 ? counter <= end : counter >= end) {
        if constexpr (FuzzMostPasses > 0) {
            if (passes++ == FuzzMostPasses)
                return;
        }
        body(counter);
        const double next = counter + step;
        if (next == counter)
            return;
        counter = next;
    }
}

// A number as a person writes it, with a decimal comma and exactly that many decimals (fewer only
// beyond the 15 significant digits a double holds): no rounding residue, and -0 shows as 0.
QString DecimalText(double value, int decimals);
// How many passes CountedLoop(start, end, step, ...) makes, by its own rule (the counter
// accumulates, and a counter that no longer moves ends the loop), worked out before the first pass
// without making them all. Exact up to `most`; any larger count comes back as most + 1.
std::uint64_t CountedLoopPasses(double start, double end, double step, std::uint64_t most);

// What one drawing may make of its one kind of element before it is refused, each about ten
// minutes of drawing on one core of the development machine (velocity-bench, and the same
// drawings timed larger): a point of the line 10.6 ns, so 5·10^10 take 8.9 minutes; a label 3 to
// 4 us, the longer its number the longer, so 1.5·10^8 take 7.5 to 10; a grid line 0.9 to 1.2 us,
// so 5·10^8 take 7 to 10. No lesson comes near them: a line to t = 1000 is a million points.
inline constexpr std::uint64_t MostPoints = 50'000'000'000;
inline constexpr std::uint64_t MostLabels = 150'000'000;
inline constexpr std::uint64_t MostGridLines = 500'000'000;

// What is left of one drawing's bound as its counted loops claim their passes.
class PassBudget {
public:
    explicit PassBudget(std::uint64_t most)
        : m_left(most) {}
    // The loop's passes, taken from what is left; nothing, and nothing taken, when they do not fit.
    std::optional<std::uint64_t> take(double start, double end, double step);
    std::uint64_t left() const { return m_left; }

private:
    std::uint64_t m_left;
};

// Runs CountedLoop(start, end, step, body) when its passes fit in what is left of the drawing's
// bound, with the event pump told how many there are; otherwise, before the first pass, throws
// Failure(tooMany(passes left)).
template <typename TooMany, typename Body>
void BoundedLoop(PassBudget& budget, double start, double end, double step, TooMany&& tooMany,
                 Body&& body) {
    const std::uint64_t left = budget.left();
    const std::optional<std::uint64_t> passes = budget.take(start, end, step);
    if (!passes)
        throw Failure(tooMany(left));
    AnnounceLoop(*passes);
    CountedLoop(start, end, step, std::forward<Body>(body));
}

// The largest round number (one digit, then zeros) that, as the end of a loop from start by step,
// keeps its passes within `most`: what a refusal suggests entering.
double LargestRoundEnd(double start, double step, std::uint64_t most);

// The failures of a loop that would take its drawing beyond its bound. Where one field sets the
// end: the field, what it would make too many of, and the largest round number it may hold.
QString TooManyForField(const Field& field, QStringView elements, double largestEnd);
// Where the end and the step both come from fields: either may change, so long as the elements
// stay within `most`.
QString TooManyForFields(const Field& end, const Field& step, QStringView elements,
                         std::uint64_t most);

// A label as a person writes it, with a decimal comma: the counter is shown with as many
// decimals as the step has (to 15 significant digits), so the residue an accumulating counter
// carries never shows, and with at most 15 significant digits; an exponent only from 1e15 on, or
// below 1 for a step of more than 15 decimals (3e-20).
QString LabelText(double value, double step);
