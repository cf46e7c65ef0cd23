// The counted loop: its passes counted before the first, the drawing's bound, the refusals.
#include "plotting/countedloop.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

LoopCounter::LoopCounter(double start, double end, double step)
    : m_counter(start)
    , m_end(end)
    , m_step(step)
    , m_running(step >= 0 ? start <= end : start >= end) {}

void LoopCounter::advance() {
    if (m_ahead > 0)
        return skip(1);
    const double next = m_counter + m_step;
    if (next == m_counter || !(m_step >= 0 ? next <= m_end : next >= m_end)) {
        m_running = false;
        return;
    }
    const bool steady = steppedInside(m_counter, m_step);
    m_counter = next;
    findSteadyPasses(steady);
}

void LoopCounter::findSteadyPasses(bool steppedInsideBinade) {
    if (!steppedInsideBinade)
        return;
    m_increment = (m_counter + m_step) - m_counter;
    const std::uint64_t atOnce = passesAtOnce(m_counter, m_end, m_step, m_increment,
                                              std::numeric_limits<std::uint64_t>::max());
    m_ahead = atOnce > 1 ? atOnce - 1 : 0;
}

std::uint64_t CountedLoopPasses(double start, double end, double step, std::uint64_t most) {
    LoopCounter counter(start, end, step);
    std::uint64_t passes = 0;
    while (counter.running()) {
        if (passes >= most)
            return most + 1;
        // Moving to the pass `ahead` on counts the current one and those between.
        if (const std::uint64_t ahead = std::min(counter.steadyAhead(), most - passes)) {
            counter.skip(ahead);
            passes += ahead;
            continue;
        }
        ++passes;
        counter.advance();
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
