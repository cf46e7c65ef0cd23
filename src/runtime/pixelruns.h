// Pixels of one color given as runs along rows, joined into few rectangles, so that a vector
// surface carries a block of them as one shape rather than one per pixel.
#pragma once

#include <QRect>
#include <vector>

// `runs` are one row high, row by row from the top and left to right along each, none touching
// another on its row. A run goes on the rectangle above it when that one ends on the row above
// with the same columns: a block becomes one rectangle, a line's stairs one per step.
std::vector<QRect> MergedRuns(const std::vector<QRect>& runs);
