// PictureBox's own drawing calls in any order, with any coordinates: no crash, no sanitizer report,
// and the pixels obey the mapping: ends that map inside are drawn, nothing lands outside the area.
#include "runtime/picturebox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <QApplication>
#include <QImage>
#include <QString>
#include <QWindow>

// The input is a run of calls, each an opcode byte (the call, and in its high bit whether the
// pixels go unchecked after it) and its arguments. A coordinate is one tag
// byte: below 0x80 a small number (the byte, as a signed 7-bit number, in halves: -32 to 31.5,
// which a small area's pixels and world windows meet), else the raw bits of a double (8 bytes) or
// a float (4 bytes), so that infinities, NaN, subnormals and the extremes come up. Missing bytes
// read as 0.
//
// The area is 23 x 19 device pixels: its mapping and clipping are those of any size. The image
// behind it is larger (the widget started larger, and the image never shrinks), so that a
// write outside the area shows when the widget is widened to the image for a look (wholeImage).
// What is checked after each call that is looked after,
// for the calls since the last look:
// - Line and PSet write nothing outside the area; Print may (text runs on past the area's edge
//   into the unseen image) and Cls fills the whole image;
// - a Line changes at most as many pixels as the area's longer side has, and none when both ends
//   lie more than a pixel beyond the same edge; a PSet at most one, and none outside the area;
// - Line sets each end pixel that maps inside the area (pixelOf) unless an end is NaN, PSet its
//   pixel: checked right after the call;
// - with a world window that maps nothing (empty, not finite, or too small for the scale),
//   Line and PSet change nothing;
// - a snapshot taken earlier never changes, whatever is drawn afterwards.

namespace {

constexpr int AreaWidth = 23, AreaHeight = 19;
// What a child widget starts at, so the image behind the area has at least this size.
constexpr int ImageWidth = 100, ImageHeight = 30;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size) {}

    bool atEnd() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    template <typename T> T raw() {
        std::uint8_t bytes[sizeof(T)] = {};
        for (auto& b : bytes)
            b = byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    double small(std::uint8_t tag) { return (tag >= 0x40 ? int(tag) - 0x80 : int(tag)) / 2.0; }
    double worldCoordinate() {
        const std::uint8_t tag = byte();
        return tag < 0x80 ? small(tag) : raw<double>();
    }
    float coordinate() {
        const std::uint8_t tag = byte();
        return tag < 0x80 ? float(small(tag)) : raw<float>();
    }
    Color color() { return Color{std::uint32_t(byte() | byte() << 8 | byte() << 16)}; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// What the program prints: numbers and the axis captions. Other characters would only make the
// font machinery look for fallback fonts, which is not the picture box's code.
const QString PrintedCharacters = QStringLiteral("0123456789,-+e nfatv\u0441\u043C/");

PictureBox* pic1 = nullptr;
// FUZZ_PICTUREBOX_TRACE=1 lists the calls of each input on stderr, for minimising a finding.
bool tracing = false;

void trace(const char* call, std::initializer_list<double> arguments) {
    if (!tracing)
        return;
    std::fprintf(stderr, "%s(", call);
    const char* separator = "";
    for (const double argument : arguments) {
        std::fprintf(stderr, "%s%.9g", separator, argument);
        separator = ", ";
    }
    std::fprintf(stderr, ")\n");
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_picturebox: %s\n", what);
    std::abort();
}

bool insideArea(int x, int y) {
    return x < AreaWidth && y < AreaHeight;
}

// Pixels that differ between two images of the same size, inside and outside the area.
struct Changes {
    int inside = 0;
    int outside = 0;
};

// Compares thousands of pixels per look, so it is left out of the coverage tracing (which learns
// nothing from it) and of AddressSanitizer's checks (the image's own rows are read).
__attribute__((no_sanitize("coverage", "address"))) Changes changesBetween(const QImage& before,
                                                                           const QImage& after) {
    Changes changes;
    const int width = before.width();
    for (int y = 0; y < before.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::equal(a, a + width, b))
            continue;
        for (int x = 0; x < width; ++x)
            if (a[x] != b[x])
                ++(insideArea(x, y) ? changes.inside : changes.outside);
    }
    return changes;
}

// The world window last set.
struct World {
    double x1, y1, x2, y2;
};

// Whether both ends lie more than a pixel beyond the same edge of the area, by the mapping of the
// world window onto it (its corners at the centres of the corner pixels), worked out in long
// double apart from the picture box's own arithmetic.
bool beyondOneEdge(const World& world, float ax, float ay, float bx, float by) {
    const auto pixel = [](long double at, long double from, long double to, int size) {
        return (at - from) * (size - 1) / (to - from);
    };
    const auto beyond = [](long double a, long double b, int size) {
        return (a < -1.5L && b < -1.5L) || (a > size + 0.5L && b > size + 0.5L);
    };
    return beyond(pixel(ax, world.x1, world.x2, AreaWidth),
                  pixel(bx, world.x1, world.x2, AreaWidth), AreaWidth) ||
           beyond(pixel(ay, world.y1, world.y2, AreaHeight),
                  pixel(by, world.y1, world.y2, AreaHeight), AreaHeight);
}

// Looks at the pixels: only right after the call that drew there.
void expectPixel(float x, float y, Color color, const char* what) {
    if (const auto pixel = pic1->pixelOf(x, y))
        if (pic1->snapshot().pixel(*pixel) != color.toRgb())
            fail(what);
}

// Every pixel of the image behind the area, also those beyond it: for a moment the widget is as
// large as the image, whose pixels it keeps, and the snapshot of the area then holds them all.
QImage wholeImage() {
    pic1->resize(ImageWidth, ImageHeight);
    QImage whole = pic1->snapshot();
    pic1->resize(AreaWidth, AreaHeight);
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets arguments of its own so that it cannot take libFuzzer's. Neither object is ever
    // destroyed: libFuzzer may end the process from inside a run.
    static int argc = 1;
    static char name[] = "fuzz_picturebox";
    static char* argv[] = {name, nullptr};
    qunsetenv("QT_SCALE_FACTOR");
    new QApplication(argc, argv);
    tracing = qEnvironmentVariableIntValue("FUZZ_PICTUREBOX_TRACE") != 0;
    // A child widget starts larger than the area (100 x 30), and the image never shrinks.
    auto* window = new QWidget;
    pic1 = new PictureBox(window);
    pic1->resize(AreaWidth, AreaHeight);
    window->show();
    // Until the window is exposed, repaint() paints nothing and the text painter never ends.
    for (int turn = 0; turn < 1000 && !window->windowHandle()->isExposed(); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The fonts are loaded once here: what fontconfig keeps for the process's life is then no
    // input's doing, which libFuzzer's leak check would otherwise look into again and again.
    pic1->Print(PrintedCharacters);
    pic1->Cls();
    pic1->repaint();
    if (pic1->paintCount() == 0)
        fail("the picture box does not paint");
    if (pic1->areaSize() != QSize(AreaWidth, AreaHeight) ||
        wholeImage().size() != QSize(ImageWidth, ImageHeight))
        fail("the area is not 23 x 19 device pixels inside a larger image");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    // Every input starts from a blank area mapped in device pixels, as a new PictureBox is.
    World world{0, 0, AreaWidth - 1, AreaHeight - 1};
    pic1->Scale(world.x1, world.y1, world.x2, world.y2);
    pic1->setForeColor(Black);
    pic1->Cls();
    pic1->repaint();
    QImage observed = wholeImage();
    // What the calls since the last look at the pixels may have changed.
    int mostChanged = 0;
    bool outsideMayChange = false;
    bool eachMappedNothing = true;
    std::optional<QImage> snapshot, snapshotCopy;
    for (int call = 0; call < 64 && !input.atEnd(); ++call) {
        const std::uint8_t opcode = input.byte();
        // A call with the high bit set is not looked after, so that what several calls do between
        // two looks is checked too.
        const bool look = opcode < 0x80;
        eachMappedNothing = eachMappedNothing && !pic1->pixelOf(world.x1, world.y1);
        switch (opcode % 10) {
        case 0: {
            world.x1 = input.worldCoordinate();
            world.y1 = input.worldCoordinate();
            world.x2 = input.worldCoordinate();
            world.y2 = input.worldCoordinate();
            trace("Scale", {world.x1, world.y1, world.x2, world.y2});
            pic1->Scale(world.x1, world.y1, world.x2, world.y2);
            break;
        }
        case 1:
        case 2: {
            const float x1 = input.coordinate(), y1 = input.coordinate();
            const float x2 = input.coordinate(), y2 = input.coordinate();
            const Color color = input.color();
            trace("Line", {x1, y1, x2, y2, double(color.value)});
            pic1->Line(x1, y1, x2, y2, color);
            // A line with a NaN end draws nothing; one end far away or infinite still draws the
            // other.
            if (look && !std::isnan(x1) && !std::isnan(y1) && !std::isnan(x2) && !std::isnan(y2)) {
                expectPixel(x1, y1, color, "Line left its first end, inside the area, unset");
                expectPixel(x2, y2, color, "Line left its last end, inside the area, unset");
            }
            if (!beyondOneEdge(world, x1, y1, x2, y2))
                mostChanged += std::max(AreaWidth, AreaHeight);
            break;
        }
        case 3: {
            const float x = input.coordinate(), y = input.coordinate();
            trace("PSet", {x, y});
            pic1->PSet(x, y);
            if (look)
                expectPixel(x, y, pic1->foreColor(), "PSet without a color left its pixel unset");
            mostChanged += pic1->pixelOf(x, y) ? 1 : 0;
            break;
        }
        case 4: {
            const float x = input.coordinate(), y = input.coordinate();
            const Color color = input.color();
            trace("PSet", {x, y, double(color.value)});
            pic1->PSet(x, y, color);
            if (look)
                expectPixel(x, y, color, "PSet left its pixel, inside the area, unset");
            mostChanged += pic1->pixelOf(x, y) ? 1 : 0;
            break;
        }
        case 5: {
            QString text;
            for (int length = input.byte() % 12; length > 0; --length)
                text += PrintedCharacters[input.byte() % PrintedCharacters.size()];
            trace("Print", {double(text.size())});
            pic1->Print(text);
            mostChanged = AreaWidth * AreaHeight;
            outsideMayChange = true;
            eachMappedNothing = false;
            break;
        }
        case 6:
            trace("Cls", {});
            pic1->Cls();
            mostChanged = AreaWidth * AreaHeight;
            outsideMayChange = true;
            eachMappedNothing = false;
            break;
        case 7:
            pic1->setForeColor(input.color());
            trace("setForeColor", {double(pic1->foreColor().value)});
            break;
        case 8:
            // Painting ends the text painter and may share the image with the paint engine.
            trace("repaint", {});
            pic1->repaint();
            break;
        case 9:
            trace("snapshot", {});
            snapshot = pic1->snapshot();
            snapshotCopy = snapshot->copy();
            break;
        }
        if (snapshot && *snapshot != *snapshotCopy)
            fail("an earlier snapshot changed");
        if (!look)
            continue;
        trace("look", {});
        const QImage now = wholeImage();
        const Changes changes = changesBetween(observed, now);
        if (changes.outside > 0 && !outsideMayChange)
            fail("a pixel outside the area changed");
        if (changes.inside > mostChanged)
            fail("more pixels changed than the lines and points since the last look cover");
        if (eachMappedNothing && changes.inside > 0)
            fail("a world window that maps nothing let a pixel land");
        observed = now.copy();
        mostChanged = 0;
        outsideMayChange = false;
        eachMappedNothing = true;
    }
    return 0;
}
