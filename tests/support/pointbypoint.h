// The velocity line as the loop of single points it was, one PSet and one event turn per pass:
// the reference that the line leaving out points is held to, pixel for pixel.
#pragma once

#include "plotting/operations.h"
#include "runtime/surface.h"

#include <cstdint>

// Every counter of the counted loop from start by step up to line.tMax (by its own rule: the
// counter accumulates, and one that no longer moves ends the loop) sets its point in color, and
// then passDone() runs. Written out rather than through CountedLoop, which a fuzz build cuts short.
template <typename PassDone>
void PointByPointVelocity(const VelocityLineValues& line, double start, double step, Color color,
                          Surface& pic1, PassDone&& passDone) {
    double t = start;
    while (step >= 0 ? t <= line.tMax : t >= line.tMax) {
        pic1.PSet(float(t), float(line.velocityAt(t)), color);
        passDone();
        const double next = t + step;
        if (next == t)
            return;
        t = next;
    }
}

// The same for the grid's lines along one side: lineAt(counter) draws one.
template <typename LineAt> void LineByLine(double start, double end, double step, LineAt&& lineAt) {
    double counter = start;
    while (step >= 0 ? counter <= end : counter >= end) {
        lineAt(counter);
        const double next = counter + step;
        if (next == counter)
            return;
        counter = next;
    }
}
