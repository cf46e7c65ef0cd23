// The velocity line that leaves out points against the loop of single points, on a small area
// over random fields, windows, counters and a nested drawing part-way: not one pixel may differ.
#include "plotting/countedloop.h"
#include "plotting/operations.h"
#include "plotting/velocitypoints.h"
#include "runtime/picturebox.h"
#include "support/pointbypoint.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QApplication>
#include <QImage>

// The input is a run of numbers, each a tag byte and what it says: below 0x40 a small number (the
// byte as a signed 6-bit number, in quarters: -8 to 7.75), below 0x80 a power of two with a sign
// and a small multiple (from the next two bytes), else the raw bits of a double (8 bytes), so that
// counters deep in large binades, infinities, NaN and the extremes all come up. Missing bytes read
// as 0. In order: the area's width and height (a byte each), the world window (four numbers), the
// counter's start and its step (PlotStep when the tag byte is 0), how many steps the end lies
// beyond the start (a byte, and a number for the fraction of a step), v0, a, and the nested
// drawing: the turn after which it comes (a byte, 0 for none), its window and whether it clears.

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size) {}

    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    double number() { return numberTagged(byte()); }
    double numberTagged(std::uint8_t tag) {
        if (tag < 0x40)
            return (tag >= 0x20 ? int(tag) - 0x40 : int(tag)) / 4.0;
        if (tag < 0x80) {
            const int exponent = int(byte()) - 128;
            const int multiple = byte();
            return ((tag & 1) ? -1.0 : 1.0) * std::ldexp(1.0 + multiple / 256.0, exponent);
        }
        std::uint8_t bytes[8] = {};
        for (auto& b : bytes)
            b = byte();
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Enough passes for many pixels of a small area, few enough that the reference stays quick.
constexpr std::uint64_t MostPassesTried = 2048;

PictureBox* fast = nullptr;
PictureBox* reference = nullptr;

struct Window {
    double x1, y1, x2, y2;
};

Window windowOf(Input& input) {
    Window window{};
    window.x1 = input.number();
    window.y1 = input.number();
    window.x2 = input.number();
    window.y2 = input.number();
    return window;
}

void prepare(PictureBox& pic1, QSize area, const Window& window) {
    pic1.resize(area);
    pic1.Cls();
    pic1.Scale(window.x1, window.y1, window.x2, window.y2);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_velocity_points: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    // Qt gets arguments of its own so that it cannot take libFuzzer's. Nothing here is ever
    // destroyed: libFuzzer may end the process from inside a run.
    static int argc = 1;
    static char name[] = "fuzz_velocity_points";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Children start at 100 x 30, so the images behind the small areas stay small.
    auto* window = new QWidget;
    fast = new PictureBox(window);
    reference = new PictureBox(window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const QSize area(1 + input.byte() % 24, 1 + input.byte() % 20);
    const Window window = windowOf(input);
    const double start = input.number();
    const std::uint8_t stepTag = input.byte();
    const double step = stepTag == 0 ? PlotStep : input.numberTagged(stepTag);
    const int steps = input.byte();
    const double fraction = input.number();
    VelocityLineValues line;
    line.tMax = start + (steps + fraction) * step;
    line.v0 = input.number();
    line.a = input.number();
    const int nestedTurn = input.byte();
    const Window nestedWindow = windowOf(input);
    const bool nestedClears = input.byte() & 1;
    if (CountedLoopPasses(start, line.tMax, step, MostPassesTried) > MostPassesTried)
        return -1;

    prepare(*fast, area, window);
    int turns = 0;
    std::uint64_t passes = 0;
    std::uint64_t nestedAfter = 0;
    DrawVelocityPoints(line, start, step, PlotColor, *fast, [&](std::uint64_t done) {
        if (done == 0)
            fail("a point stood for no pass");
        passes += done;
        if (++turns == nestedTurn) {
            nestedAfter = passes;
            fast->Scale(nestedWindow.x1, nestedWindow.y1, nestedWindow.x2, nestedWindow.y2);
            if (nestedClears)
                fast->Cls();
        }
    });

    prepare(*reference, area, window);
    std::uint64_t referencePasses = 0;
    PointByPointVelocity(line, start, step, PlotColor, *reference, [&] {
        if (++referencePasses == nestedAfter) {
            reference->Scale(nestedWindow.x1, nestedWindow.y1, nestedWindow.x2, nestedWindow.y2);
            if (nestedClears)
                reference->Cls();
        }
    });
    if (passes != referencePasses)
        fail("the passes differ from the loop's");
    if (fast->snapshot() != reference->snapshot())
        fail("a pixel differs from the point-by-point loop's");
    return 0;
}
