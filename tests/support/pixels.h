// What the tests of drawn pixels share: the colors they name, the size of pic1, and reading the
// pixels of an image.
#pragma once

#include "runtime/color.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <utility>

// The layout's colors as the layout writes them, 0x00BBGGRR, stated here rather than taken from
// the program's constants, so that a wrong constant shows.
inline constexpr Color Red = Color::fromBgr(0x0000FF);    // RGB #FF0000
inline constexpr Color Blue = Color::fromBgr(0xFF0000);   // RGB #0000FF
inline constexpr Color Cyan = Color::fromBgr(0xFFFF00);   // RGB #00FFFF
inline constexpr Color Grey = Color::fromBgr(0xE0E0E0);   // light grey, RGB #E0E0E0
inline constexpr Color Silver = Color::fromBgr(0xC0C0C0); // RGB #C0C0C0
inline constexpr Color Green = Color::fromBgr(0x00FF00);  // RGB #00FF00, in no layout

// The size of pic1 in the window, in logical pixels.
inline constexpr QSize Pic1Size(611, 553);

// The pixels alone: the same format and no device pixel ratio, so images compare pixel by pixel.
inline QImage pixels(const QImage& image) {
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1.0);
    return plain;
}

// The pixels of the image other than the background, row by row and left to right in each row.
inline QList<QPoint> pixelsOtherThan(const QImage& image, Color background) {
    QList<QPoint> drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background.toRgb())
                drawn << QPoint(x, y);
    return drawn;
}

inline bool isFilledWith(const QImage& image, Color color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != color.toRgb())
                return false;
    return true;
}

// The order pixelsOtherThan lists pixels in, for sorting lists to compare with its result.
inline bool byPosition(QPoint a, QPoint b) {
    return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
}
