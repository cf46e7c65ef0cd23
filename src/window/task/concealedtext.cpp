/*
 * Turns a text into a Base64 code and back. The bytes are a random salt, then a block-padded
 * payload of three length bytes, the UTF-8 text and zeros, with all but the salt scrambled.
 * revealText undoes the steps in reverse and returns nothing as soon as a check fails.
 */
#include "window/task/concealedtext.h"

#include <cstdint>
#include <QRandomGenerator>

namespace {

constexpr int SaltBytes = 4;
// A field holds up to 32767 characters, up to three bytes each in UTF-8.
constexpr int LengthBytes = 3;

// A keystream from the salt: enough to turn a text into noise, not a cipher.
void scramble(QByteArray& bytes, std::uint32_t salt) {
    std::uint32_t state = salt ^ 0x9E3779B9u;
    // XOR with the same stream undoes itself, so both directions use this. The salt stays plain
    // because the reader needs it to start the stream.
    for (qsizetype i = SaltBytes; i < bytes.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = char(bytes[i] ^ char(state >> 24));
    }
}

std::uint32_t saltOf(const QByteArray& bytes) {
    std::uint32_t salt = 0;
    for (int i = 0; i < SaltBytes; ++i)
        salt = salt << 8 | std::uint8_t(bytes[i]);
    return salt;
}

} // namespace

QString concealText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const qsizetype payload = LengthBytes + utf8.size();
    // Rounds up to whole blocks: 45 bytes of text make a payload of 48 and stay at 48, 46 make 49
    // and take 96.
    const qsizetype padded = (payload + ConcealedBlock - 1) / ConcealedBlock * ConcealedBlock;
    QByteArray bytes(SaltBytes + padded, '\0');
    const std::uint32_t salt = QRandomGenerator::global()->generate();
    for (int i = 0; i < SaltBytes; ++i)
        bytes[i] = char(salt >> (8 * (SaltBytes - 1 - i)));
    for (int i = 0; i < LengthBytes; ++i)
        bytes[SaltBytes + i] = char(utf8.size() >> (8 * (LengthBytes - 1 - i)));
    std::copy(utf8.begin(), utf8.end(), bytes.begin() + SaltBytes + LengthBytes);
    scramble(bytes, salt);
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> revealText(const QString& code) {
    const auto decoded =
        QByteArray::fromBase64Encoding(code.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QByteArray bytes = *decoded;
    const qsizetype padded = bytes.size() - SaltBytes;
    if (padded <= 0 || padded % ConcealedBlock != 0)
        return std::nullopt;
    scramble(bytes, saltOf(bytes));
    qsizetype length = 0;
    for (int i = 0; i < LengthBytes; ++i)
        length = length << 8 | std::uint8_t(bytes[SaltBytes + i]);
    // Checked before mid, which would quietly return fewer bytes for a length past the end.
    if (LengthBytes + length > padded)
        return std::nullopt;
    const QByteArray utf8 = bytes.mid(SaltBytes + LengthBytes, length);
    QString text = QString::fromUtf8(utf8);
    // Invalid UTF-8 decodes to replacement characters, which do not encode back to the same bytes.
    if (text.toUtf8() != utf8)
        return std::nullopt;
    return text;
}
