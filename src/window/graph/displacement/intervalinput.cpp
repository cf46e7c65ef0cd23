#include "window/graph/displacement/intervalinput.h"

#include "plotting/fieldinput.h"
#include "plotting/labeltext.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace {

// The dialog's fields, named to the user as the window's are; no text of the window's holds them.
constexpr Field FromField{nullptr, u"", u"«от t =»", u"", u"Введите число поменьше."};
constexpr Field ToField{nullptr, u"", u"«до t =»", u"", u"Введите число поменьше."};

constexpr char16_t RaisedDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A moment as the dialog and the menu write one, the way a person types it: a sign (- or −),
// digits with one comma or point, then a power of ten as ·10⁻⁶ or as e-6, then «с»; blanks
// around. Its characters as from_chars reads them, or nothing when the text holds anything else.
std::optional<std::string> momentChars(QStringView text) {
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at].isSpace())
            ++at;
    };
    skipBlanks();
    if (at == text.size())
        return "0"; // an empty field is 0, as the window reads one
    std::string chars;
    if (text[at] == u'+' || text[at] == u'-' || text[at] == u'\u2212')
        chars += text[at++] == u'+' ? "" : "-";
    bool hasDigit = false, hasSeparator = false;
    chars += '0'; // so that ",5" and "5," read as 0,5 and 5
    for (; at < text.size(); ++at) {
        if (isAsciiDigit(text[at])) {
            hasDigit = true;
            chars += char(text[at].unicode());
        } else if ((text[at] == u',' || text[at] == u'.') && !hasSeparator) {
            hasSeparator = true;
            chars += '.';
        } else {
            break;
        }
    }
    if (!hasDigit)
        return std::nullopt;
    if (chars.back() == '.')
        chars.pop_back();
    std::string exponent;
    const bool raised = text.mid(at).startsWith(u"·10");
    const bool power = raised || (at < text.size() && (text[at] == u'e' || text[at] == u'E'));
    if (raised) {
        at += 3;
        if (at < text.size() && text[at] == u'⁻') {
            exponent += '-';
            ++at;
        }
        for (const char16_t* digit = nullptr;
             at < text.size() &&
             (digit = std::char_traits<char16_t>::find(RaisedDigits, 10, text[at].unicode()));
             ++at)
            exponent += char('0' + (digit - RaisedDigits));
    } else if (power) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            exponent += text[at++] == u'-' ? "-" : "";
        for (; at < text.size() && isAsciiDigit(text[at]); ++at)
            exponent += char(text[at].unicode());
    }
    if (power && exponent.find_first_of("0123456789") == std::string::npos)
        return std::nullopt; // a power written without its exponent
    if (power)
        chars += 'e' + exponent;
    skipBlanks();
    if (at < text.size() && text[at] == u'с')
        ++at;
    skipBlanks();
    if (at != text.size())
        return std::nullopt;
    return chars;
}

// Where the first digit that is not 0 stands, as a power of ten, in what momentChars gives:
// 0 for "-0012.5", -2 for "0.05e1", 401 for "1e401".
long long powerOfLeadingDigit(const std::string& chars) {
    const std::size_t e = std::min(chars.find('e'), chars.size());
    const std::size_t point = std::min(chars.find('.'), e);
    const std::size_t first = chars.find_first_of("123456789");
    if (first >= e)
        return 0; // all zeros
    long long power = first < point ? static_cast<long long>(point - first - 1)
                                    : -static_cast<long long>(first - point);
    if (e < chars.size()) {
        long long exponent = 0;
        const char* begin = chars.data() + e + 1;
        const char* end = chars.data() + chars.size();
        if (std::from_chars(begin, end, exponent).ec == std::errc::result_out_of_range)
            exponent = *begin == '-' ? -(1LL << 40) : (1LL << 40);
        power += exponent;
    }
    return power;
}

// The moment in the field's text, or why it was refused: not a moment, or one beyond a double.
std::variant<double, QString> readMoment(QStringView text, const Field& field) {
    const std::optional<std::string> chars = momentChars(text);
    if (!chars)
        return QStringLiteral("В поле %1 должно стоять одно число секунд. Введите его, например "
                              "2,5 или 2,5 с.")
            .arg(field.name.toString());
    double value = 0;
    const auto [end, error] = std::from_chars(chars->data(), chars->data() + chars->size(), value);
    if (error == std::errc::result_out_of_range) {
        if (powerOfLeadingDigit(*chars) > 0)
            return TooLargeMessage(field);
        value = 0; // so far below 1 that it is 0 as a double
    }
    return value;
}

} // namespace

std::variant<TimeInterval, IntervalRefusal> readInterval(QStringView fromText, QStringView toText,
                                                         double tMax) {
    using Which = IntervalRefusal::Field;
    const auto from = readMoment(fromText, FromField);
    if (const auto* refused = std::get_if<QString>(&from))
        return IntervalRefusal{Which::From, *refused};
    const auto to = readMoment(toText, ToField);
    if (const auto* refused = std::get_if<QString>(&to))
        return IntervalRefusal{Which::To, *refused};
    TimeInterval interval{std::get<double>(from), std::get<double>(to)};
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
