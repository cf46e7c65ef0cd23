// DrawGrid: a line across the window at every whole t and v.
#include "plotting/countedloop.h"
#include "plotting/fieldinput.h"
#include "plotting/operations.h"
#include "runtime/events.h"

#include <cmath>

namespace {

constexpr double GridStep = 1.0;

// The horizontal lines are as many as vMax says, the vertical ones as tMax says.
QString tooManyLines(const Field& field, std::uint64_t left) {
    return TooManyForField(field, u"линий сетки", LargestRoundEnd(GridStep, GridStep, left));
}
QString tooManyHorizontal(std::uint64_t left) {
    return tooManyLines(FieldOf(&FieldTexts::vMax), left);
}
QString tooManyVertical(std::uint64_t left) {
    return tooManyLines(FieldOf(&FieldTexts::tMax), left);
}

} // namespace

void DrawGrid(const FieldTexts& fields, Surface& pic1) {
    const double tMax = ReadNumber(fields, FieldOf(&FieldTexts::tMax));
    const double vMax = ReadNumber(fields, FieldOf(&FieldTexts::vMax));

    Scale(pic1, GraphWindow(tMax, vMax, fields.vMin));

    // Lines between the same ends that cover the same row (or column) set the same pixels, so of a
    // run of them only the first is drawn; with thousands of lines to a pixel that is most of them.
    const auto horizontal = [&](double v) {
        pic1.Line(float(AxisMin), float(v), float(tMax), float(v), GridColor);
    };
    const auto row = [](const DevicePixels& pixels, double v) {
        return pixels.rowOfLine(float(v));
    };
    const auto vertical = [&](double t) {
        pic1.Line(float(t), float(fields.vMin), float(t), float(vMax), GridColor);
    };
    const auto column = [](const DevicePixels& pixels, double t) {
        return pixels.columnOfLine(float(t));
    };
    const auto lines = [&](PassBudget& budget, double start, double end, auto tooMany, auto draw,
                           auto place) {
        ClaimLoop(budget, start, end, GridStep, tooMany);
        CountedLoopOnPixels(start, end, GridStep, pic1, draw, place, DoEventsAfter);
    };
    // The axes run at 0, so the lines below and left of it stop at -1 and the others start at 1;
    // a loop from AxisMin to -1 makes no pass should AxisMin ever be 0 or above. Below v = 0 they
    // start at the lowest whole v in the window, AxisMin itself when it is the lower end.
    PassBudget budget(MostGridLines);
    lines(budget, std::ceil(fields.vMin), -GridStep, tooManyHorizontal, horizontal, row);
    lines(budget, GridStep, vMax, tooManyHorizontal, horizontal, row);
    lines(budget, AxisMin, -GridStep, tooManyVertical, vertical, column);
    lines(budget, GridStep, tMax, tooManyVertical, vertical, column);
}
