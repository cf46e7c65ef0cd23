// The one mapping between world coordinates and device pixels, with its inverse beside it.
// The world window's corners are the centres of the area's corner pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <QPoint>
#include <QPointF>
#include <QSize>

class WorldMapping {
public:
    // World units are device pixels: what an area shows before its first Scale.
    WorldMapping() = default;
    // (x1, y1) lands on the centre of the top-left pixel of an area of `area` device pixels, and
    // (x2, y2) on the centre of its bottom-right pixel.
    WorldMapping(double x1, double y1, double x2, double y2, QSize area)
        : m_x1(x1)
        , m_y1(y1)
        , m_scaleX((area.width() - 1) / (x2 - x1))
        , m_scaleY((area.height() - 1) / (y2 - y1)) {
        // A finite extent implies finite edges; an empty one, or one so small that the scale
        // overflows, maps nothing anywhere.
        const double width = x2 - x1;
        const double height = y2 - y1;
        if (!std::isfinite(width) || !std::isfinite(height) || width == 0.0 || height == 0.0 ||
            !std::isfinite(m_scaleX) || !std::isfinite(m_scaleY))
            m_scaleX = m_scaleY = std::numeric_limits<double>::quiet_NaN();
    }

    // A window of zero width or height, or beyond the doubles: every point maps to NaN.
    bool isEmpty() const { return std::isnan(m_scaleX); }

    // Whether the world runs in finite doubles over an area of that size and a pixel beyond each
    // edge: a window that ends near the largest double has pixels whose far edge does not.
    bool isFiniteOver(QSize area) const {
        return std::isfinite(worldX(-1)) && std::isfinite(worldX(area.width())) &&
               std::isfinite(worldY(-1)) && std::isfinite(worldY(area.height()));
    }

    // World to device pixels, unrounded; NaN for an empty window.
    double pixelX(double x) const { return (x - m_x1) * m_scaleX; }
    double pixelY(double y) const { return (y - m_y1) * m_scaleY; }
    QPointF pixel(double x, double y) const { return {pixelX(x), pixelY(y)}; }

    // Device pixels back to world, exactly undoing pixelX and pixelY up to rounding.
    double worldX(double px) const { return m_x1 + px / m_scaleX; }
    double worldY(double py) const { return m_y1 + py / m_scaleY; }
    QPointF world(QPointF devicePixel) const {
        return {worldX(devicePixel.x()), worldY(devicePixel.y())};
    }

    // World units per device pixel, signed; NaN for an empty window.
    double worldPerPixelX() const { return 1.0 / m_scaleX; }
    double worldPerPixelY() const { return 1.0 / m_scaleY; }

    // The pixel a point of the area lands on: the nearest, a half rounding up (to the right and
    // downwards). Only for coordinates from -0.5 on, where truncating is rounding down.
    static int nearestPixel(double pixel) { return int(pixel + 0.5); }

    // The device pixel an unrounded pixel coordinate lands on, if it lies inside an area of that
    // size. Written so that NaN fails and nothing out of range reaches an int conversion.
    static std::optional<QPoint> pixelIndex(double px, double py, QSize area) {
        if (!(px > -0.5 && px < area.width() - 0.5 && py > -0.5 && py < area.height() - 0.5))
            return std::nullopt;
        return QPoint(nearestPixel(px), nearestPixel(py));
    }
    // The row or column a line's end at this unrounded pixel coordinate lands on, for an end from
    // -0.5 to size - 0.5 (both edges belong to the area: the far one to its last pixel).
    static int lineEndIndex(double pixel, int size) {
        return std::min(nearestPixel(pixel), size - 1);
    }
    // The device pixel a world point lands on, if it lies inside an area of that size.
    std::optional<QPoint> pixelOf(double x, double y, QSize area) const {
        return pixelIndex(pixelX(x), pixelY(y), area);
    }

private:
    double m_x1 = 0, m_y1 = 0;
    double m_scaleX = 1, m_scaleY = 1;
};
