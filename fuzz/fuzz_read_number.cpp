// ReadNumber on arbitrary bytes, read both as UTF-8 and as raw UTF-16: it never crashes, never
// gives a NaN or an infinity, and what follows the number cannot change it.
#include "plotting/fieldinput.h"
#include "runtime/failure.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <QString>

namespace {

// The value, or nothing when the number is too large for a double (a Failure).
std::optional<double> read(const QString& text) {
    try {
        const double value = ReadNumber(text, FieldOf(&FieldTexts::tMax));
        if (!std::isfinite(value)) {
            std::fprintf(stderr, "ReadNumber gave %g\n", value);
            std::abort();
        }
        return value;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

bool same(std::optional<double> a, std::optional<double> b) {
    if (!a || !b)
        return !a && !b;
    return *a == *b && std::signbit(*a) == std::signbit(*b);
}

// "x" can neither continue a number nor start one, so it must not change the value.
void checkAgainstTrailingGarbage(const QString& text) {
    const auto plain = read(text);
    const auto withGarbage = read(text + u'x');
    if (!same(plain, withGarbage)) {
        std::fprintf(stderr,
                     "ReadNumber(text) = %.17g (%s), ReadNumber(text + \"x\") = %.17g (%s)\n",
                     plain.value_or(0.0), plain ? "value" : "Failure", withGarbage.value_or(0.0),
                     withGarbage ? "value" : "Failure");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkAgainstTrailingGarbage(
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));

    // Raw UTF-16 reaches texts UTF-8 cannot spell, such as lone surrogates.
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(utf16.data(), data, utf16.size() * sizeof(QChar));
    checkAgainstTrailingGarbage(utf16);
    return 0;
}
