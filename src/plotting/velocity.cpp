// The velocity line: its values read from the fields, plotted, and erased.
#include "plotting/countedloop.h"
#include "plotting/fieldinput.h"
#include "plotting/operations.h"
#include "runtime/events.h"

// The line runs against the same vertical scale as the axes and the grid, so vMax is taken as
// entered; rounding it would make every velocity read off the graph wrong.
VelocityLineValues ReadVelocityLine(const FieldTexts& fields) {
    VelocityLineValues line;
    line.tMax = ReadNumber(fields, FieldOf(&FieldTexts::tMax));
    line.vMax = ReadNumber(fields, FieldOf(&FieldTexts::vMax));
    line.v0 = ReadNumber(fields, FieldOf(&FieldTexts::v0));
    line.a = ReadNumber(fields, FieldOf(&FieldTexts::a));
    return line;
}

namespace {

void drawVelocityLine(const FieldTexts& fields, Surface& pic1, Color color) {
    const VelocityLineValues line = ReadVelocityLine(fields);

    pic1.Scale(AxisMin, line.vMax, line.tMax, AxisMin);

    PassBudget points(MostPoints);
    const auto tooMany = [](std::uint64_t left) {
        return TooManyForField(FieldOf(&FieldTexts::tMax), u"точек линии",
                               LargestRoundEnd(0.0, PlotStep, left));
    };
    BoundedLoop(points, 0.0, line.tMax, PlotStep, tooMany, [&](double t) {
        pic1.PSet(float(t), float(line.velocityAt(t)), color);
        DoEvents();
    });
}

} // namespace

void PlotVelocity(const FieldTexts& fields, Surface& pic1) {
    drawVelocityLine(fields, pic1, PlotColor);
}

void EraseVelocity(const FieldTexts& fields, Surface& pic1) {
    drawVelocityLine(fields, pic1, EraseColor);
}
