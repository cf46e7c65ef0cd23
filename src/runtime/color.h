// A 24-bit color in one integer, 0x00BBGGRR: red in the lowest byte, as the form layout writes it.
#pragma once

#include <cstdint>
#include <QColor>
#include <QRgb>
#include <QtEndian>

struct Color {
    std::uint32_t value = 0;

    constexpr int red() const { return int(value & 0xFF); }
    constexpr int green() const { return int((value >> 8) & 0xFF); }
    constexpr int blue() const { return int((value >> 16) & 0xFF); }
    // Reversing the bytes of 0x00BBGGRR gives 0xRRGGBB00: one instruction per drawn point.
    constexpr QRgb toRgb() const { return 0xFF000000u | qbswap(value) >> 8; }
    QColor toQColor() const { return QColor(red(), green(), blue()); }

    // A value written the way the form layout writes colors, 0x00BBGGRR: fromBgr(0x0000FF) is red.
    static constexpr Color fromBgr(std::uint32_t bgr) { return Color{bgr}; }
    static constexpr Color fromRgb(QRgb rgb) {
        return Color{std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 |
                     std::uint32_t(qBlue(rgb)) << 16};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color Black = Color::fromBgr(0x000000);
inline constexpr Color White = Color::fromBgr(0xFFFFFF);
