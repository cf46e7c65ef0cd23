// The drawing operations behind the buttons. Each reads the field texts it needs, sets the
// world window of pic1 itself and draws over what pic1 shows; a Failure stops it where it is.
#pragma once

#include "plotting/fields.h"
#include "runtime/color.h"
#include "runtime/surface.h"

#include <algorithm>
#include <cmath>

// What every drawing behind a button is: the window runs it, the tests, the benchmark and the fuzz
// target call it.
using Operation = void(const FieldTexts& fields, Surface& pic1);

inline constexpr Color AxisColor = Color::fromBgr(0xFFFF00); // cyan, RGB #00FFFF
// What the axes print their numbers in: the window gives it to pic1 as its fore color.
inline constexpr Color LabelColor = Color::fromBgr(0xFF0000); // blue, RGB #0000FF

// The t and v axes with a mark and a number at every label step, and their captions.
void DrawAxes(const FieldTexts& fields, Surface& pic1);

inline constexpr Color PlotColor = Color::fromBgr(0x0000FF); // red, RGB #FF0000
// The plotting area's background: the window gives it to pic1, and erasing paints it back.
inline constexpr Color AreaBackColor = White;
inline constexpr Color EraseColor = AreaBackColor;
inline constexpr Color GridColor = Color::fromBgr(0xE0E0E0); // light grey, RGB #E0E0E0
// Distance in t between two points of the velocity line.
inline constexpr double PlotStep = 0.001;

// A world window as Scale takes it: (left, top) at the area's top-left corner, (right, bottom) at
// its bottom-right.
struct WorldWindow {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
// The window every drawing sets: t from AxisMin to tMax, v from vMin to vMax.
inline WorldWindow GraphWindow(double tMax, double vMax, double vMin) {
    return {AxisMin, vMax, tMax, vMin};
}
inline void Scale(Surface& pic1, const WorldWindow& window) {
    pic1.Scale(window.left, window.top, window.right, window.bottom);
}

// What one velocity line is drawn from, read from the fields as PlotVelocity and EraseVelocity read
// them: equal values give the same points.
struct VelocityLineValues {
    double tMax = 0;
    double vMax = 0;
    double v0 = 0;
    double a = 0;
    double vMin = AxisMin;
    friend bool operator==(const VelocityLineValues&, const VelocityLineValues&) = default;
    // v0 + a·t, and 0 where the sum is no more than the rounding of its terms (0.3 − 0.1·3 is
    // 0, not −5.55e-17), so that what is drawn, shaded and written agrees on where v = 0.
    double velocityAt(double t) const {
        const double at = a * t;
        const double v = at + v0;
        return std::abs(v) < Residue * std::max(std::abs(at), std::abs(v0)) ? 0.0 : v;
    }
    // The share of the larger term below which a sum is only their rounding.
    static constexpr double Residue = 1e-12;
    // The world window the line is drawn in.
    WorldWindow window() const { return GraphWindow(tMax, vMax, vMin); }
};
// Throws Failure where a field holds a number beyond a double.
VelocityLineValues ReadVelocityLine(const FieldTexts& fields);

// v = v0 + a·t as single points from t = 0 to tMax, one every PlotStep, in PlotColor.
void PlotVelocity(const FieldTexts& fields, Surface& pic1);
// The same points as PlotVelocity in EraseColor, the area's background: with unchanged fields it
// removes the line, and cuts whatever the line crossed.
void EraseVelocity(const FieldTexts& fields, Surface& pic1);

// A line across the whole window at every whole t and v other than 0.
void DrawGrid(const FieldTexts& fields, Surface& pic1);
