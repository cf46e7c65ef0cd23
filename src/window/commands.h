// The commands that draw nothing: clearing the plotting area, emptying the fields, hiding and
// showing the initial values, and ending the program.
#pragma once

#include "plotting/fields.h"
#include "plotting/operations.h"
#include "runtime/color.h"
#include "runtime/surface.h"
#include "runtime/textbox.h"

#include <array>

// The colors of text and background that make a field unreadable while it keeps its text.
inline constexpr Color HiddenColor = Color::fromBgr(0xC0C0C0); // silver, RGB #C0C0C0

// The six fields of the window, in the order of the fields' table.
using FieldBoxes = std::array<TextBox*, Fields.size()>;

// Fills pic1 with its background color; the world window stays as the last drawing set it.
void ClearPlot(Surface& pic1);
// Empties the six fields in their order, then clears pic1. The fields keep their colors, hidden or
// not.
void ClearAll(const FieldBoxes& fields, Surface& pic1);
// Silver text on silver: v0 and a stay in the fields, and in effect, but cannot be read.
void HideInitialValues(TextBox& txt7, TextBox& txt8);
// Back to black on white, the colors the fields open with.
void ShowInitialValues(TextBox& txt7, TextBox& txt8);
// Ends the program at once, also from inside a running drawing.
void Quit();
