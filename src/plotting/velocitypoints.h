// The velocity line's points, each set only where it changes a pixel: the same pixels as setting
// every point in turn, in time that grows with the pixels rather than the points.
#pragma once

#include "plotting/operations.h"
#include "runtime/color.h"
#include "runtime/surface.h"

#include <cstdint>
#include <functional>

// Called after each point set with the passes it stands for: its own and those after it that were
// left out because they land on its pixel. It may run events that draw, clear or set a new world
// window; the next point is then set wherever it lands, and lands by the window of that moment.
using PassesDone = std::function<void(std::uint64_t passes)>;

// The points v = a·t + v0 for the counters t of CountedLoop(start, line.tMax, step), in color on
// pic1 as its world window stands, each narrowed to single precision as PSet takes it. A pass is
// left out only where it lands on the pixel that the point just set with no event between has set,
// or, as that point did, outside the area beyond the same edges; the last pass's point is always
// set, so the current point ends on it. On a surface that cannot tell its pixels every point is
// set.
void DrawVelocityPoints(const VelocityLineValues& line, double start, double step, Color color,
                        Surface& pic1, const PassesDone& passesDone);
