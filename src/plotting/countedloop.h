// The counted loop of every drawing: its passes, counted before the first, and the bound on what
// one drawing may make, with the refusal when a drawing would go beyond it.
#pragma once

#include "plotting/fieldinput.h"
#include "runtime/events.h"
#include "runtime/failure.h"

#include <cstdint>
#include <optional>
#include <QString>
#include <QStringView>
#include <utility>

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
