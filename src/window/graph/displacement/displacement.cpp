#include "window/graph/displacement/displacement.h"

#include "plotting/labeltext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar Minus(0x2212);
// v0·t + a·t²/2 with the numbers put in: 2·4 + 0,5·4²/2, 2·4 − 0,5·4²/2, 2·1·10¹⁵ + 0·(1·10¹⁵)²/2.
QString substituted(const VelocityLineValues& line, double t) {
    const QString time = writtenNumber(t);
    // A power of ten squared is bracketed: 1·10¹⁵² would read as 10^152.
    const QString squared = time.contains(u'·') ? u'(' + time + u')' : time;
    const QString sign = std::signbit(line.a) && line.a != 0 ? QString(Minus) : QStringLiteral("+");
    return QStringLiteral("%1·%2 %3 %4·%5²/2")
        .arg(writtenNumber(line.v0), time, sign, writtenNumber(std::abs(line.a)), squared);
}

} // namespace

Displacement displacementOf(const VelocityLineValues& line, TimeInterval interval) {
    const auto [from, to] = interval;
    // The trapezoid: its width times the velocity half way, which keeps the cancellation of
    // v0·t + a·t²/2 at two moments out of the result.
    Displacement result;
    result.s = (to - from) * line.velocityAt((from + to) / 2);
    const double atFrom = line.velocityAt(from);
    const double atTo = line.velocityAt(to);
    if ((atFrom > 0 && atTo < 0) || (atFrom < 0 && atTo > 0)) {
        // Two triangles on either side of the turn, each counted positive.
        const double turn = -line.v0 / line.a;
        result.path = ((turn - from) * std::abs(atFrom) + (to - turn) * std::abs(atTo)) / 2;
    }
    return result;
}

QStringList displacementText(const VelocityLineValues& line, TimeInterval interval,
                             bool concealed) {
    const Displacement displacement = displacementOf(line, interval);
    QStringList text{QStringLiteral("Перемещение от %1 до %2 с:")
                         .arg(writtenNumber(interval.from), writtenNumber(interval.to))};
    // Whether the path is there would tell whether the line turns inside: halving the interval
    // would then find −v0/a to any precision.
    if (concealed)
        return text << QStringLiteral("s = ? м") << QStringLiteral("путь l = ? м");
    const QString worked = interval.from == 0
                               ? substituted(line, interval.to)
                               : QStringLiteral("(%1) %2 (%3)")
                                     .arg(substituted(line, interval.to), QString(Minus),
                                          substituted(line, interval.from));
    text << QStringLiteral("s = v0·t + a·t²/2 = %1 = %2 м")
                .arg(worked, writtenNumber(displacement.s));
    if (displacement.path)
        text << QStringLiteral("путь l = %1 м").arg(writtenNumber(*displacement.path));
    return text;
}
