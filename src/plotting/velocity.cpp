#include "plotting/numbers.h"
#include "plotting/operations.h"
#include "runtime/events.h"

namespace {

// The line runs against the same vertical scale as the axes and the grid, so vMax is taken as
// entered; rounding it would make every velocity read off the graph wrong.
void drawVelocityLine(const FieldTexts& fields, Surface& pic1, Color color) {
    const double tMax = ReadNumber(fields.tMax, TMaxField);
    const double vMax = ReadNumber(fields.vMax, VMaxField);
    const double v0 = ReadNumber(fields.v0, V0Field);
    const double a = ReadNumber(fields.a, AField);

    pic1.Scale(AxisMin, vMax, tMax, AxisMin);

    PassBudget points(MostPoints);
    const auto tooMany = [](std::uint64_t left) {
        return TooManyForField(TMaxField, u"точек линии", LargestRoundEnd(0.0, PlotStep, left));
    };
    BoundedLoop(points, 0.0, tMax, PlotStep, tooMany, [&](double t) {
        const double v = a * t + v0;
        pic1.PSet(float(t), float(v), color);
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
