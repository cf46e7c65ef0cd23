// Where a surface's PSet and Line would land on its device pixels now, told without drawing: what
// lets a drawing leave out a call that would only set again the pixels it has just set.
#pragma once

#include "runtime/worldmapping.h"

#include <climits>
#include <QPoint>
#include <QSize>

// A place is where a coordinate lands along one side of the area, in the coordinate's order: -1
// before the area, the row or column it sets inside, the side's size beyond it, INT_MIN for NaN (a
// window that maps nothing). Equal places set the same pixels; a place outside sets none.
struct DevicePixels {
    WorldMapping mapping;
    QSize area;

    // PSet (x, y): it sets a pixel when both places lie inside the area.
    QPoint pointPlace(float x, float y) const {
        return {pointPlace(mapping.pixelX(x), area.width()),
                pointPlace(mapping.pixelY(y), area.height())};
    }
    // The row a horizontal line at height y covers, and the column a vertical line at x covers;
    // lines along one side between the same ends in the same place set the same pixels.
    int rowOfLine(float y) const { return linePlace(mapping.pixelY(y), area.height()); }
    int columnOfLine(float x) const { return linePlace(mapping.pixelX(x), area.width()); }

    static int pointPlace(double pixel, int size) {
        if (pixel > -0.5 && pixel < size - 0.5)
            return WorldMapping::nearestPixel(pixel);
        return pixel <= -0.5 ? -1 : pixel >= size - 0.5 ? size : INT_MIN;
    }
    // A line's edges are inside: one at -0.5 covers the first row, one at size - 0.5 the last.
    static int linePlace(double pixel, int size) {
        if (pixel >= -0.5 && pixel <= size - 0.5)
            return WorldMapping::lineEndIndex(pixel, size);
        return pixel < -0.5 ? -1 : pixel > size - 0.5 ? size : INT_MIN;
    }
};
