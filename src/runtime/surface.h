// What the drawing operations draw on. World coordinates are set by Scale; Line and PSet take
// single-precision coordinates, as the form runtime did, while Scale takes the full values.
#pragma once

#include "runtime/color.h"
#include "runtime/devicepixels.h"

#include <optional>
#include <QString>

class Surface {
public:
    virtual ~Surface() = default;

    // From now on (x1, y1) is the top-left corner of the area and (x2, y2) the bottom-right.
    virtual void Scale(double x1, double y1, double x2, double y2) = 0;
    // A one-pixel line including both end points.
    virtual void Line(float x1, float y1, float x2, float y2, Color color) = 0;
    // Sets one pixel, in ForeColor when no color is given; the point becomes the current point.
    virtual void PSet(float x, float y) = 0;
    virtual void PSet(float x, float y, Color color) = 0;
    // Writes text with its top-left corner at the current point, in the area's font and ForeColor.
    virtual void Print(const QString& text) = 0;
    // Fills the area with BackColor; the world window stays.
    virtual void Cls() = 0;

    // Which device pixels PSet and Line would set now; none from a surface that cannot tell.
    virtual std::optional<DevicePixels> devicePixels() const { return std::nullopt; }
};
