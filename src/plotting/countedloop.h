// The counted loop of every drawing: its passes, counted before the first, and the bound on what
// one drawing may make, with the refusal when a drawing would go beyond it.
#pragma once

#include "plotting/fieldinput.h"
#include "runtime/events.h"
#include "runtime/failure.h"
#include "runtime/surface.h"

#include <cstdint>
#include <limits>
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

// How many passes CountedLoop(start, end, step, ...) makes, worked out before the first pass by
// LoopCounter without making them all. Exact up to `most`; any larger count comes back as most + 1.
std::uint64_t CountedLoopPasses(double start, double end, double step, std::uint64_t most);
// The most passes CountedLoopPasses tells apart: every count a loop of doubles can make.
inline constexpr std::uint64_t MostPasses = std::numeric_limits<std::uint64_t>::max() - 1;

// The counted loop's counter, and the one place its rule is written: from start while the counter
// is not beyond end (<= end for a step >= 0, >= end for a negative step), adding the step after
// every pass; a counter that no longer moves when the step is added ends the loop rather than
// running it forever. A pass at a time or many at once: inside one binade the counter advances by
// a fixed increment, so where that is certain a pass far ahead is reached without making the
// passes between.
class LoopCounter {
public:
    LoopCounter(double start, double end, double step);
    // Whether there is a pass to make at counter(); once the loop has ended, counter() holds the
    // last pass's counter (start when the loop made none).
    bool running() const { return m_running; }
    double counter() const { return m_counter; }
    // On to the next pass, or the loop ends.
    void advance();
    // The passes after the current one known to come at counter() + j · increment, j from 1 up to
    // steadyAhead(); ahead(j) is that counter and skip(j) moves there, as j advances would.
    std::uint64_t steadyAhead() const { return m_ahead; }
    double ahead(std::uint64_t passes) const { return m_counter + double(passes) * m_increment; }
    void skip(std::uint64_t passes) {
        m_counter = ahead(passes);
        m_ahead -= passes;
    }

private:
    void findSteadyPasses(bool steppedInsideBinade);

    double m_counter;
    double m_end;
    double m_step;
    bool m_running;
    double m_increment = 0;
    std::uint64_t m_ahead = 0;
};

// Runs body(counter) for every pass of LoopCounter(start, end, step).
template <typename Body> void CountedLoop(double start, double end, double step, Body&& body) {
    [[maybe_unused]] std::uint64_t passes = 0;
    for (LoopCounter counter(start, end, step); counter.running(); counter.advance()) {
        if constexpr (FuzzMostPasses > 0) {
            if (passes++ == FuzzMostPasses)
                return;
        }
        body(counter.counter());
    }
}

// Where a pass lands, as keyAt(counter) tells it, changes at most once along a run of passes that
// land alike: the key of every counter is a monotone function of it. From the current pass, which
// lands at `here`, moves the counter on past every following pass that lands there too, to the
// first that lands elsewhere (or the loop ends), and returns how many passes landed at `here`,
// the current one included. Found by search where the counter advances steadily; `expected` is
// how many are likely (a straight line's runs are nearly of one length), 0 for no guess.
template <typename Key, typename KeyAt>
std::uint64_t PassesLandingAlike(LoopCounter& counter, const Key& here, KeyAt&& keyAt,
                                 std::uint64_t expected = 0) {
    std::uint64_t alike = 1;
    for (;;) {
        const std::uint64_t ahead = counter.steadyAhead();
        if (ahead == 0) {
            counter.advance();
            if (!counter.running() || !(keyAt(counter.counter()) == here))
                return alike;
            ++alike;
            expected = expected > 1 ? expected - 1 : 0;
            continue;
        }
        // `same` passes ahead land alike and `elsewhere` does not, once it is known (above 0).
        std::uint64_t same = 0;
        std::uint64_t elsewhere = 0;
        if (expected >= 2 && expected <= ahead) {
            if (keyAt(counter.ahead(expected - 1)) == here) {
                same = expected - 1;
                if (!(keyAt(counter.ahead(expected)) == here))
                    elsewhere = expected;
                else
                    same = expected;
            } else {
                elsewhere = expected - 1;
            }
        }
        // Galloping on from what is known: a pixel's run is mostly short, and the far end costs
        // no more.
        for (std::uint64_t stride = 1; elsewhere == 0; stride *= 2) {
            const std::uint64_t next = same + stride;
            if (next > ahead || next < same) {
                if (same == ahead || keyAt(counter.ahead(ahead)) == here)
                    break;
                elsewhere = ahead;
            } else if (keyAt(counter.ahead(next)) == here) {
                same = next;
            } else {
                elsewhere = next;
            }
        }
        if (elsewhere == 0) {
            counter.skip(ahead);
            alike += ahead;
            expected = expected > ahead ? expected - ahead : 0;
            continue;
        }
        while (elsewhere - same > 1) {
            const std::uint64_t middle = same + (elsewhere - same) / 2;
            (keyAt(counter.ahead(middle)) == here ? same : elsewhere) = middle;
        }
        counter.skip(elsewhere);
        return alike + elsewhere - 1;
    }
}

// Makes the passes of CountedLoop(start, end, step, make) that change pixels on pic1: a pass is
// left out where it lands as the pass just made landed, with no event between. landing(pixels,
// counter) tells where a pass lands on pic1's device pixels (equal landings set the same pixels,
// and they change monotonically with the counter along one world window). passesDone(n) follows
// every pass made, with the n passes it stands for; what it does (events) may change pic1, so the
// next pass is made wherever it lands. The last pass is always made, so the current point ends
// where the loop's last pass puts it. On a surface that cannot tell its pixels every pass is made.
template <typename Make, typename Landing, typename Done>
void CountedLoopOnPixels(double start, double end, double step, const Surface& pic1, Make&& make,
                         Landing&& landing, Done&& passesDone) {
    LoopCounter counter(start, end, step);
    std::uint64_t lastRun = 0;
    while (counter.running()) {
        const double at = counter.counter();
        make(at);
        // Asked afresh after every event: a nested drawing may have set a new window, or resized.
        const std::optional<DevicePixels> pixels = pic1.devicePixels();
        if (!pixels) {
            counter.advance();
            passesDone(std::uint64_t(1));
            continue;
        }
        const auto landingAt = [&](double later) { return landing(*pixels, later); };
        const std::uint64_t alike = PassesLandingAlike(counter, landingAt(at), landingAt, lastRun);
        lastRun = alike;
        if (!counter.running() && alike > 1)
            make(counter.counter());
        passesDone(alike);
    }
}

// What one drawing may make of its one kind of element before it is refused: for the labels about
// ten minutes of drawing on one core of the development machine (velocity-bench, and the same
// drawings timed larger), 3 to 4 us a label, the longer its number the longer, so 1.5·10^8 take
// 7.5 to 10. The grid's bound was ten minutes too (0.9 to 1.2 us a line) before lines landing on
// a row or column already drawn were left out; it stays, so that its refusal stays. The velocity
// line has none: it costs its pixels, not its points.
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

// Takes the passes of a loop from what is left of the drawing's bound and tells the event pump how
// many there are; when they do not fit, throws Failure(tooMany(passes left)) instead.
template <typename TooMany>
void ClaimLoop(PassBudget& budget, double start, double end, double step, TooMany&& tooMany) {
    const std::uint64_t left = budget.left();
    const std::optional<std::uint64_t> passes = budget.take(start, end, step);
    if (!passes)
        throw Failure(tooMany(left));
    AnnounceLoop(*passes);
}

// Runs CountedLoop(start, end, step, body) when its passes fit in what is left of the drawing's
// bound, with the event pump told how many there are; otherwise, before the first pass, throws
// Failure(tooMany(passes left)).
template <typename TooMany, typename Body>
void BoundedLoop(PassBudget& budget, double start, double end, double step, TooMany&& tooMany,
                 Body&& body) {
    ClaimLoop(budget, start, end, step, std::forward<TooMany>(tooMany));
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
