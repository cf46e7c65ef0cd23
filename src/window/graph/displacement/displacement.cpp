#include "window/graph/displacement/displacement.h"

#include "plotting/fieldinput.h"
#include "runtime/failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr QChar Minus(0x2212);
constexpr int SignificantDigits = 6;
// Fixed notation from 10^-6 up to 10^15; beyond, a person writes a power of ten.
constexpr int SmallestFixedExponent = -6;
constexpr int LargestFixedExponent = 14;
// A sum of terms whose size is at most this share of the largest term is only their rounding:
// 0.3 − 0.1·3 is 0, not −5.55e-17.
constexpr double Residue = 1e-12;

// The dialog's fields, named to the user as the window's are; no text of the window's holds them.
constexpr Field FromField{nullptr, u"", u"«от t =»", u"", u"Введите число поменьше."};
constexpr Field ToField{nullptr, u"", u"«до t =»", u"", u"Введите число поменьше."};

double sumOf(double a, double b) {
    const double sum = a + b;
    return std::abs(sum) <= Residue * std::max(std::abs(a), std::abs(b)) ? 0.0 : sum;
}

double velocityAt(const VelocityLineValues& line, double t) {
    return sumOf(line.v0, line.a * t);
}

QString superscript(int exponent) {
    static constexpr char16_t Digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString raised = exponent < 0 ? QStringLiteral("⁻") : QString();
    for (const char digit : std::to_string(std::abs(exponent)))
        raised += QChar(Digits[digit - '0']);
    return raised;
}

// v0·t + a·t²/2 with the numbers put in: 2·4 + 0,5·4²/2, 2·4 − 0,5·4²/2.
QString substituted(const VelocityLineValues& line, double t) {
    const QString time = writtenNumber(t);
    const QString sign = std::signbit(line.a) && line.a != 0 ? QString(Minus) : QStringLiteral("+");
    return QStringLiteral("%1·%2 %3 %4·%2²/2")
        .arg(writtenNumber(line.v0), time, sign, writtenNumber(std::abs(line.a)));
}

} // namespace

Displacement displacementOf(const VelocityLineValues& line, TimeInterval interval) {
    const auto [from, to] = interval;
    // The trapezoid: its width times the velocity half way, which keeps the cancellation of
    // v0·t + a·t²/2 at two moments out of the result.
    Displacement result;
    result.s = (to - from) * velocityAt(line, (from + to) / 2);
    const double atFrom = velocityAt(line, from);
    const double atTo = velocityAt(line, to);
    if ((atFrom > 0 && atTo < 0) || (atFrom < 0 && atTo > 0)) {
        // Two triangles on either side of the turn, each counted positive.
        const double turn = -line.v0 / line.a;
        result.path = ((turn - from) * std::abs(atFrom) + (to - turn) * std::abs(atTo)) / 2;
    }
    return result;
}

QString writtenNumber(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("?");
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, SignificantDigits - 1);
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
    if (exponent >= SmallestFixedExponent && exponent <= LargestFixedExponent) {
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

std::variant<TimeInterval, IntervalRefusal> readInterval(QStringView fromText, QStringView toText,
                                                         double tMax) {
    using Which = IntervalRefusal::Field;
    TimeInterval interval;
    try {
        interval.from = ReadNumber(fromText, FromField);
    } catch (const Failure& failure) {
        return IntervalRefusal{Which::From, failure.message()};
    }
    try {
        interval.to = ReadNumber(toText, ToField);
    } catch (const Failure& failure) {
        return IntervalRefusal{Which::To, failure.message()};
    }
    // The window writes tMax to six digits, as it offers it: a moment written the same is tMax.
    const QString writtenTMax = writtenNumber(tMax);
    for (double* moment : {&interval.from, &interval.to})
        if (*moment > tMax && writtenNumber(*moment) == writtenTMax)
            *moment = tMax;
    const QString range = QStringLiteral("Введите число от 0 до %1: время, за которое построен "
                                         "график скорости.")
                              .arg(writtenTMax);
    if (!(interval.from >= 0 && interval.from <= tMax))
        return IntervalRefusal{Which::From,
                               QStringLiteral("Время в поле %1 лежит вне графика скорости. %2")
                                   .arg(FromField.name.toString(), range)};
    if (!(interval.to >= 0 && interval.to <= tMax))
        return IntervalRefusal{Which::To,
                               QStringLiteral("Время в поле %1 лежит вне графика скорости. %2")
                                   .arg(ToField.name.toString(), range)};
    if (!(interval.to > interval.from))
        return IntervalRefusal{
            Which::To,
            QStringLiteral("Время в поле %1 должно быть больше, чем в поле %2. Введите число "
                           "больше %3 и не больше %4.")
                .arg(ToField.name.toString(), FromField.name.toString(),
                     writtenNumber(interval.from), writtenTMax)};
    return interval;
}
