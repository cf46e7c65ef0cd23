#include "plotting/numbers.h"
#include "plotting/operations.h"
#include "runtime/events.h"

namespace {

constexpr double GridStep = 1.0;

} // namespace

void DrawGrid(const FieldTexts& fields, Surface& pic1) {
    const double tMax = ReadNumber(fields.txt2, TMaxField);
    const double vMax = ReadNumber(fields.txt5, VMaxField);

    pic1.Scale(AxisMin, vMax, tMax, AxisMin);

    const auto horizontal = [&](double v) {
        pic1.Line(float(AxisMin), float(v), float(tMax), float(v), GridColor);
        DoEvents();
    };
    const auto vertical = [&](double t) {
        pic1.Line(float(t), float(AxisMin), float(t), float(vMax), GridColor);
        DoEvents();
    };
    // The axes run at 0, so the lines below and left of it stop at -1 and the others start at 1;
    // a loop from AxisMin to -1 makes no pass should AxisMin ever be 0 or above.
    CountedLoop(AxisMin, -GridStep, GridStep, horizontal);
    CountedLoop(GridStep, vMax, GridStep, horizontal);
    CountedLoop(AxisMin, -GridStep, GridStep, vertical);
    CountedLoop(GridStep, tMax, GridStep, vertical);
}
