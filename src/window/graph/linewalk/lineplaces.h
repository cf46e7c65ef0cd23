// The places of a velocity line that a pupil finds by eye: its ends, where it crosses the grid and
// where it crosses v = 0, all found from the pixels the line's own drawing sets.
#pragma once

#include "plotting/operations.h"
#include "runtime/worldmapping.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

// The device pixels a line's drawing sets on an area of `area` pixels, each once, in the order
// drawn (t rising). Nothing else of the line is learnt: places found in it are as coarse as the
// picture.
struct LinePixels {
    std::vector<QPoint> path;
    // Whether the line's first and last points land inside the area, rather than beyond an edge.
    bool startsInside = false;
    bool endsInside = false;
};
LinePixels PixelsOf(const VelocityLineValues& line, QSize area);

struct LinePlace {
    std::size_t index = 0; // in the path
    QPoint pixel;
    QString name; // «начало линии», «пересечение с сеткой t = 4 с»
};

// The places along the path in its order: its two ends, where it passes from one side of the
// t axis (v = 0) to the other, and with `grid` where it passes through a grid line at a whole t
// or v other than 0, as `mapping` (the area's world window) puts them on the area.
std::vector<LinePlace> PlacesOf(const LinePixels& pixels, const WorldMapping& mapping, QSize area,
                                bool grid);
