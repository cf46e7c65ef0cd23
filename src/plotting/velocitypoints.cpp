// The velocity line's points, set pixel by pixel: where a run of passes lands on one pixel, one.
#include "plotting/velocitypoints.h"

#include "plotting/countedloop.h"

void DrawVelocityPoints(const VelocityLineValues& line, double start, double step, Color color,
                        Surface& pic1, const PassesDone& passesDone) {
    // Along one window both places are monotone in t: the counter moves one way, the velocity is
    // linear in it, and every rounding on the way keeps order.
    CountedLoopOnPixels(
        start, line.tMax, step, pic1,
        [&](double t) { pic1.PSet(float(t), float(line.velocityAt(t)), color); },
        [&line](const DevicePixels& pixels, double t) {
            return pixels.pointPlace(float(t), float(line.velocityAt(t)));
        },
        passesDone);
}
