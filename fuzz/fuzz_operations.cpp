// The drawing operations on arbitrary field texts against a real PictureBox, no crash and no
// sanitizer report; the input holds the fields' texts one a line, in the window's order.
#include "plotting/numbers.h"
#include "plotting/operations.h"
#include "runtime/failure.h"
#include "runtime/picturebox.h"

#include <cstdint>
#include <QApplication>
#include <QByteArrayView>
#include <QList>

namespace {

// Longer loops prove nothing a shorter one does not: every pass does the same work. Under the
// sanitizers a point costs about a microsecond and a grid line far more, so a million passes would
// take seconds per input and leave the 30-second run a few hundred inputs.
constexpr std::int64_t MaxPasses = 100'000;

// Counts the passes of an operation's counted loops by running the program's own loop empty, so
// that a step too small to move the counter counts as the program would run it.
class PassCount {
public:
    struct TooMany {};

    void loop(double start, double end, double step) {
        CountedLoop(start, end, step, [this](double) {
            if (++m_total > MaxPasses)
                throw TooMany{};
        });
    }

private:
    std::int64_t m_total = 0;
};

struct Operation {
    void (*run)(const FieldTexts& fields, Surface& pic1);
    // The operation's conversions and loop bounds in its own order, drawing nothing: a Failure
    // stops the count where it stops the operation.
    void (*countPasses)(const FieldTexts& fields, PassCount& count);
};

void countDrawAxes(const FieldTexts& fields, PassCount& count) {
    const double tMax = ReadNumber(fields.txt2, TMaxField);
    const double tStep = ReadNumber(fields.txt3, TStepField);
    const double vMax = ReadNumber(fields.txt5, VMaxField);
    const std::int16_t vStep = RoundToInt16(ReadNumber(fields.txt6, VStepField), VStepField);
    const double tEnd = tMax - RoundToInt16(tStep * 1.2, TStepField);
    count.loop(WholePart(Quotient(AxisMin, tStep, TStepField)) * tStep, tEnd, tStep);
    count.loop(WholePart(Quotient(AxisMin, vStep, VStepField)) * vStep, vMax - vStep, vStep);
}

void countVelocityLine(const FieldTexts& fields, PassCount& count) {
    const double tMax = ReadNumber(fields.txt2, TMaxField);
    ReadNumber(fields.txt5, VMaxField);
    ReadNumber(fields.txt7, V0Field);
    ReadNumber(fields.txt8, AField);
    count.loop(0.0, tMax, PlotStep);
}

void countDrawGrid(const FieldTexts& fields, PassCount& count) {
    const double tMax = ReadNumber(fields.txt2, TMaxField);
    const double vMax = ReadNumber(fields.txt5, VMaxField);
    count.loop(AxisMin, -1.0, 1.0);
    count.loop(1.0, vMax, 1.0);
    count.loop(AxisMin, -1.0, 1.0);
    count.loop(1.0, tMax, 1.0);
}

// One row per operation.
const Operation Operations[] = {
    {DrawAxes, countDrawAxes},
    {PlotVelocity, countVelocityLine},
    {EraseVelocity, countVelocityLine},
    {DrawGrid, countDrawGrid},
};

bool withinPassLimit(const Operation& operation, const FieldTexts& fields) {
    PassCount count;
    try {
        operation.countPasses(fields, count);
    } catch (const Failure&) {
    } catch (const PassCount::TooMany&) {
        return false;
    }
    return true;
}

FieldTexts fieldsOf(QByteArrayView input) {
    FieldTexts texts;
    for (std::size_t i = 0; i < WindowFields.size() && !input.isEmpty(); ++i) {
        const qsizetype newline = i + 1 < WindowFields.size() ? input.indexOf('\n') : -1;
        const QByteArrayView line = newline < 0 ? input : input.first(newline);
        texts.*WindowFields[i].text = QString::fromUtf8(line);
        input = newline < 0 ? QByteArrayView() : input.sliced(newline + 1);
    }
    return texts;
}

PictureBox* pic1 = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets arguments of its own so that it cannot take libFuzzer's. Neither object is ever
    // destroyed: libFuzzer may end the process from inside a run.
    static int argc = 1;
    static char name[] = "fuzz_operations";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    pic1 = new PictureBox;
    pic1->resize(611, 553);
    pic1->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FieldTexts fields = fieldsOf(QByteArrayView(data, qsizetype(size)));
    for (const Operation& operation : Operations) {
        if (!withinPassLimit(operation, fields))
            continue;
        try {
            operation.run(fields, *pic1);
        } catch (const Failure&) {
        }
    }
    return 0;
}
