// The drawing operations behind the buttons. Each reads the field texts it needs, sets the
// world window of pic1 itself and draws over what pic1 shows; a Failure stops it where it is.
#pragma once

#include "runtime/color.h"
#include "runtime/surface.h"

#include <QString>

// The six fields of the window, as read at the click.
struct FieldTexts {
    QString txt2; // tMax
    QString txt3; // tStep
    QString txt5; // vMax
    QString txt6; // vStep
    QString txt7; // v0
    QString txt8; // a
};

inline constexpr Color AxisColor{0xFFFF00};

// The t and v axes with a mark and a number at every label step, and their captions.
void DrawAxes(const FieldTexts& fields, Surface& pic1);
