#include "window/graph/displacement/intervalinput.h"

#include "plotting/fieldinput.h"
#include "plotting/labeltext.h"
#include "runtime/failure.h"

namespace {

// The dialog's fields, named to the user as the window's are; no text of the window's holds them.
constexpr Field FromField{nullptr, u"", u"«от t =»", u"", u"Введите число поменьше."};
constexpr Field ToField{nullptr, u"", u"«до t =»", u"", u"Введите число поменьше."};

} // namespace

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
