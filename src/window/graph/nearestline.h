// Which velocity line a place of pic1 is on: the one answer the read-out, the displacement and
// taking a line off all use, measured in device pixels along each line as its own window drew it.
#pragma once

#include "runtime/worldmapping.h"
#include "window/graph/velocitylines.h"

#include <cstddef>
#include <optional>
#include <QPointF>
#include <QSize>
#include <vector>

// Where a line's points land on an area of `area` device pixels: through the world window the line
// was drawn in, whatever window the area has been given since.
WorldMapping LineMapping(const VelocityLineValues& line, QSize area);
// The same on a picture of the area (the area's own pixels, or a page's rendering of them):
// `areaNow` maps the area's current world window onto the area's `area` pixels, `picture` maps
// that window onto the picture's.
WorldMapping LineMapping(const VelocityLineValues& line, QSize area, const WorldMapping& areaNow,
                         const WorldMapping& picture);

// The part of a line whose points land inside an area of `area` device pixels, as t from `from` to
// `to` (seconds, within 0 … tMax); nothing when none does.
struct VisibleSpan {
    double from = 0;
    double to = 0;
};
std::optional<VisibleSpan> VisiblePart(const VelocityLineValues& line, QSize area);

struct NearLine {
    std::size_t index = 0; // in the lines given, oldest first
    double distance = 0;   // device pixels from the place to the line's visible part
};
// The line nearest `pixel` (device pixels of an area of `area` pixels), concealed lines included:
// of lines equally near, the one drawn later, which lies on top. Nothing when no line shows a point
// inside the area. A caller that wants a reach compares the distance with it, so that whatever
// finds a line at a place finds this one.
std::optional<NearLine> NearestLine(const std::vector<VelocityLine>& lines, QPointF pixel,
                                    QSize area);
