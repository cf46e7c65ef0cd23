// The velocity line: its values read from the fields, plotted, and erased.
#include "plotting/countedloop.h"
#include "plotting/fieldinput.h"
#include "plotting/operations.h"
#include "plotting/velocitypoints.h"
#include "runtime/events.h"

// The line runs against the same vertical scale as the axes and the grid, so vMax is taken as
// entered; rounding it would make every velocity read off the graph wrong.
VelocityLineValues ReadVelocityLine(const FieldTexts& fields) {
    VelocityLineValues line;
    line.tMax = ReadNumber(fields, FieldOf(&FieldTexts::tMax));
    line.vMax = ReadNumber(fields, FieldOf(&FieldTexts::vMax));
    line.v0 = ReadNumber(fields, FieldOf(&FieldTexts::v0));
    line.a = ReadNumber(fields, FieldOf(&FieldTexts::a));
    line.vMin = fields.vMin;
    return line;
}

namespace {

void drawVelocityLine(const FieldTexts& fields, Surface& pic1, Color color) {
    const VelocityLineValues line = ReadVelocityLine(fields);

    Scale(pic1, line.window());

    // No bound: the counter stops moving below 2^44, so any tMax makes fewer than 10^16 passes,
    // and the line costs its pixels, not its passes.
    AnnounceLoop(CountedLoopPasses(0.0, line.tMax, PlotStep, MostPasses));
    DrawVelocityPoints(line, 0.0, PlotStep, color, pic1, DoEventsAfter);
}

} // namespace

void PlotVelocity(const FieldTexts& fields, Surface& pic1) {
    drawVelocityLine(fields, pic1, PlotColor);
}

void EraseVelocity(const FieldTexts& fields, Surface& pic1) {
    drawVelocityLine(fields, pic1, EraseColor);
}
