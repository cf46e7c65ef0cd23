// Drives the real window as a user would and times each drawing beside the fastest it could be
// (the same work without the runtime), and how responsive the window stays during the longest.
#include "plotting/numbers.h"
#include "plotting/operations.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds, so drawings shorter than 1 ms still count; negative when `to` comes
// before `from`.
double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Takes its own copy to sort, so the callers' vectors keep the order of the passes. An even count
// gives the mean of the middle two: {10, 1, 3, 2} gives 2.5. Needs at least one value.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The longest gap between consecutive moments, the ends of the span included.
double longestGap(Clock::time_point from, const std::vector<Clock::time_point>& moments,
                  Clock::time_point to) {
    // The moments must be in time order. From 0 to 12 with moments at 3 and 10, the gaps are 3, 7
    // and 2, so the result is 7; with no moments it is the whole span.
    double longest = 0;
    Clock::time_point previous = from;
    for (const Clock::time_point moment : moments) {
        longest = std::max(longest, msBetween(previous, moment));
        previous = moment;
    }
    return std::max(longest, msBetween(previous, to));
}

// A line of /proc/self/status such as "VmRSS:  1234 kB", in kB; -1 when it cannot be read.
long statusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon makes the whole key match, not a longer key that begins with it. stol then skips
    // the blanks before the number and stops at " kB".
    const std::string prefix = std::string(key) + ':';
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Resets VmHWM to the current VmRSS; not every kernel or container allows it.
bool resetPeakMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    // The stream buffers the write, so a refusal by the kernel shows only once close() has flushed
    // it. The two values are read at different moments, hence the 64 kB of tolerance in the
    // comparison.
    clearRefs.close();
    return clearRefs.good() && statusKilobytes("VmHWM") <= statusKilobytes("VmRSS") + 64;
}

// The upper ends and label steps of both axes; their lower end is AxisMin. The order of the
// members matters, as run() fills them by position.
struct Sizes {
    double tMax;
    double tStep;
    double vMax;
    double vStep;
};

// Read after the bare loop, so that the compiler cannot drop the pixels it writes.
volatile QRgb keptPixel;

// The fastest the velocity line can be drawn: the same counter, formula and narrowing to float,
// written straight into an image of pic1's size.
double plotLimitMs(QSize area, const Sizes& sizes, double v0, double a) {
    QImage image(area, QImage::Format_RGB32);
    image.fill(White.toRgb());
    const int width = area.width();
    const int height = area.height();
    const double left = AxisMin;
    const double top = sizes.vMax;
    const double scaleX = (width - 1) / (sizes.tMax - AxisMin);
    // Negative, because rows grow downwards: vMax falls on row 0 and AxisMin on row height - 1.
    const double scaleY = (height - 1) / (AxisMin - sizes.vMax);
    QRgb* const bits = reinterpret_cast<QRgb*>(image.bits());
    // Rows are addressed in pixels, not bytes. The stride comes from bytesPerLine because an image
    // may pad its rows beyond the width.
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb rgb = PlotColor.toRgb();
    const Clock::time_point start = Clock::now();
    CountedLoop(0.0, sizes.tMax, PlotStep, [&](double t) {
        // The narrowing to float and back is part of the work being matched; without it some
        // points could round to a neighbouring pixel.
        const double v = a * t + v0;
        const double px = (double(float(t)) - left) * scaleX;
        const double py = (double(float(v)) - top) * scaleY;
        // The range is checked before the casts, because a cast truncates towards zero: -0.7 + 0.5
        // would become column 0 instead of being left out. Within the range, adding 0.5 rounds to
        // the nearest pixel, so 3.6 gives 4 and -0.4 gives 0.
        if (px > -0.5 && px < width - 0.5 && py > -0.5 && py < height - 0.5)
            bits[qsizetype(py + 0.5) * stride + qsizetype(px + 0.5)] = rgb;
    });
    const Clock::time_point end = Clock::now();
    keptPixel = image.pixel(0, 0);
    return msBetween(start, end);
}

// The point is the upper left corner of the text, not its baseline; axesLimitMs adds the ascent
// when it prints.
struct Label {
    QPointF at; // device pixels
    QString text;
};

// The texts DrawAxes prints and the device pixels it prints them at.
std::vector<Label> axisLabels(const PictureBox& pic1, const Sizes& sizes) {
    const QSize area = pic1.areaSize();
    const double scaleX = (area.width() - 1) / (sizes.tMax - AxisMin);
    const double scaleY = (area.height() - 1) / (AxisMin - sizes.vMax);
    const auto at = [&](double t, double v) {
        return QPointF((double(float(t)) - AxisMin) * scaleX,
                       (double(float(v)) - sizes.vMax) * scaleY);
    };
    std::vector<Label> labels;
    // Starts from a whole number of steps instead of AxisMin itself, so the labels fall on
    // multiples of tStep. The end is drawn in from tMax by 1.2 steps, as RoundToInt16 gives them,
    // and the axis caption follows separately.
    CountedLoop(WholePart(AxisMin / sizes.tStep) * sizes.tStep,
                sizes.tMax - RoundToInt16(sizes.tStep * 1.2, TStepField), sizes.tStep,
                [&](double t) {
                    labels.push_back({at(t, 0), LabelText(t, sizes.tStep)});
                });
    labels.push_back(
        {at(sizes.tMax - RoundToInt16(sizes.tStep * 0.5, TStepField), 0), QStringLiteral("t, с")});
    // Ends one step below vMax, where the caption of this axis is printed.
    CountedLoop(WholePart(AxisMin / sizes.vStep) * sizes.vStep, sizes.vMax - sizes.vStep,
                sizes.vStep, [&](double v) {
                    labels.push_back({at(0, v), LabelText(v, sizes.vStep)});
                });
    labels.push_back({at(0, sizes.vMax), QStringLiteral("  v, м/с")});
    return labels;
}

// The fastest the labels can be printed: one painter for all of them, in pic1's font and color.
double axesLimitMs(const PictureBox& pic1, const std::vector<Label>& labels) {
    const qreal ratio = pic1.snapshot().devicePixelRatio();
    QImage image(pic1.areaSize(), QImage::Format_RGB32);
    // With the ratio set, the painter works in logical units and scales the font as on screen. The
    // labels are in device pixels and must therefore be divided: at a ratio of 2, x = 300 is
    // printed at 150.
    image.setDevicePixelRatio(ratio);
    image.fill(White.toRgb());
    const Clock::time_point start = Clock::now();
    {
        // The inner block ends the painter before the clock is read again, so that whatever it
        // still has to finish is timed too.
        QPainter painter(&image);
        painter.setFont(pic1.font());
        painter.setPen(pic1.foreColor().toQColor());
        // drawText places the baseline at the given point, so the ascent moves the text down until
        // its top is at the label's point.
        const qreal ascent = painter.fontMetrics().ascent();
        for (const Label& label : labels)
            painter.drawText(QPointF(label.at.x() / ratio, label.at.y() / ratio + ascent),
                             label.text);
    }
    return msBetween(start, Clock::now());
}

// The fastest the grid can be drawn: the same 1-pixel lines with one painter.
double gridLimitMs(QSize area, const Sizes& sizes) {
    QImage image(area, QImage::Format_RGB32);
    image.fill(White.toRgb());
    const int right = area.width() - 1;
    const int bottom = area.height() - 1;
    const double scaleX = right / (sizes.tMax - AxisMin);
    const double scaleY = bottom / (AxisMin - sizes.vMax);
    const auto column = [&](double t) { return int((double(float(t)) - AxisMin) * scaleX + 0.5); };
    const auto row = [&](double v) { return int((double(float(v)) - sizes.vMax) * scaleY + 0.5); };
    const Clock::time_point start = Clock::now();
    {
        QPainter painter(&image);
        // A pen of width 0 is cosmetic: it stays one pixel wide under every scaling.
        painter.setPen(QPen(GridColor.toQColor(), 0));
        const auto horizontal = [&](double v) { painter.drawLine(0, row(v), right, row(v)); };
        const auto vertical = [&](double t) { painter.drawLine(column(t), 0, column(t), bottom); };
        // The lines are 1 apart whatever tStep and vStep are. Each direction is split into two
        // loops, ending at -1 and resuming at 1, so that no grid line is drawn at 0.
        CountedLoop(AxisMin, -1.0, 1.0, horizontal);
        CountedLoop(1.0, sizes.vMax, 1.0, horizontal);
        CountedLoop(AxisMin, -1.0, 1.0, vertical);
        CountedLoop(1.0, sizes.tMax, 1.0, vertical);
    }
    return msBetween(start, Clock::now());
}

// The result of one pass. run() takes the median of each number over the passes through pointers
// to these members.
struct Responsiveness {
    double drawingMs = 0;
    // Equals drawingMs when the event loop never turned during the drawing.
    double maxEventGapMs = 0;
    // From just before the events are posted until the button emits released().
    double clickLatencyMs = 0;
    bool clickNested = false;
    int repaints = 0;
    double maxRepaintGapMs = 0;
    double rssGrowthMb = 0;
};

// Works on a form that must outlive it and must contain a PictureBox named pic1. Being a QObject
// lets it filter pic1's events and be the context of the connections made for a pass.
class Bench : public QObject {
public:
    Bench(Form1& form, bool quick)
        : m_form(form)
        , m_quick(quick)
        , m_pic1(*form.findChild<PictureBox*>(QStringLiteral("pic1"))) {
        // Failures are collected so that a drawing that failed does not pass for a fast one: run()
        // prints them and returns 1.
        form.setFailureReporter([this](const QString& message) { m_failures << message; });
        m_pic1.installEventFilter(this);
    }

    int run() {
        // A full run makes six passes and counts five; a quick run makes one and counts it, since
        // its loop starts at 1.
        const int runs = m_quick ? 1 : 5;
        const Sizes plot = m_quick ? Sizes{10, 1, 10, 1} : Sizes{1000, 1, 1000, 1};
        // A step of 0.1 up to 1000 gives about 10,000 labels on the t axis alone, so that printing
        // text dominates this drawing.
        const Sizes axes = m_quick ? Sizes{10, 0.1, 10, 1} : Sizes{1000, 0.1, 10, 1};
        const Sizes grid = m_quick ? Sizes{10, 1, 10, 1} : Sizes{1000, 1, 1000, 1};
        // These give v = t, which with equal tMax and vMax runs to the far corner and keeps the
        // points inside the area. plotLimitMs must get the same values as are typed into the
        // fields.
        const double v0 = 0;
        const double a = 1;
        fill("txt7", QString::number(v0));
        fill("txt8", QString::number(a));
        std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
        std::printf("area: %dx%d\n", m_pic1.areaSize().width(), m_pic1.areaSize().height());

        // The first run of each warms caches (glyphs, pages of the image) and is not counted.
        std::vector<double> plotMs, plotLimit, axesMs, axesLimit, gridMs, gridLimit;
        for (int pass = m_quick ? 1 : 0; pass <= runs; ++pass) {
            const bool counted = pass > 0;
            setSizes(plot);
            const double drawn = timedClick("cmd3");
            // Each limit is measured straight after its drawing, so that both meet the machine in
            // much the same state.
            const double limit = plotLimitMs(m_pic1.areaSize(), plot, v0, a);
            setSizes(axes);
            const double axesDrawn = timedClick("cmd1");
            const double axesBest = axesLimitMs(m_pic1, axisLabels(m_pic1, axes));
            setSizes(grid);
            const double gridDrawn = timedClick("Command1");
            const double gridBest = gridLimitMs(m_pic1.areaSize(), grid);
            if (!counted)
                continue;
            plotMs.push_back(drawn);
            plotLimit.push_back(limit);
            axesMs.push_back(axesDrawn);
            axesLimit.push_back(axesBest);
            gridMs.push_back(gridDrawn);
            gridLimit.push_back(gridBest);
        }
        // Divides pass by pass before taking the median, so that a slow spell hitting both sides
        // cancels out. Drawn 20, 30, 22 against limits 10, 15, 10 give 2, 2, 2.2 and a median of
        // 2, where the quotient of the medians would be 2.2.
        const auto ratio = [](const std::vector<double>& drawn, const std::vector<double>& limit) {
            std::vector<double> ratios;
            for (std::size_t i = 0; i < drawn.size(); ++i)
                ratios.push_back(drawn[i] / limit[i]);
            return median(ratios);
        };
        figure("plot_ms", median(plotMs));
        figure("plot_limit_ms", median(plotLimit));
        figure("plot_ratio", ratio(plotMs, plotLimit));
        figure("axes_ms", median(axesMs));
        figure("axes_limit_ms", median(axesLimit));
        figure("axes_ratio", ratio(axesMs, axesLimit));
        figure("grid_ms", median(gridMs));
        figure("grid_limit_ms", median(gridLimit));
        figure("grid_ratio", ratio(gridMs, gridLimit));

        std::vector<Responsiveness> measured;
        // The fields still hold the sizes of the grid. The median found above then tells each pass
        // when half of the drawing should be over.
        setSizes(plot);
        for (int pass = 0; pass < runs; ++pass)
            measured.push_back(responsiveness(median(plotMs)));
        // A generic lambda, because the members it is given are both double and int.
        const auto medianOf = [&](auto field) {
            std::vector<double> values;
            for (const Responsiveness& r : measured)
                values.push_back(double(r.*field));
            return median(values);
        };
        figure("responsive_plot_ms", medianOf(&Responsiveness::drawingMs));
        figure("max_event_gap_ms", medianOf(&Responsiveness::maxEventGapMs));
        figure("click_latency_ms", medianOf(&Responsiveness::clickLatencyMs));
        std::printf("click_nested: %d/%d\n",
                    int(std::count_if(measured.begin(), measured.end(),
                                      [](const Responsiveness& r) { return r.clickNested; })),
                    runs);
        figure("repaints", medianOf(&Responsiveness::repaints));
        figure("max_repaint_gap_ms", medianOf(&Responsiveness::maxRepaintGapMs));
        figure("rss_growth_mb", medianOf(&Responsiveness::rssGrowthMb));
        // Every pass sets this anew, so the line tells the source used in the last one.
        std::printf("rss_peak_source: %s\n", m_peakFromKernel ? "VmHWM" : "VmRSS samples");

        for (const QString& failure : std::as_const(m_failures))
            std::fprintf(stderr, "failure: %s\n", qPrintable(failure));
        return m_failures.isEmpty() ? 0 : 1;
    }

protected:
    // Sees the event before pic1 does, so the moment is the start of a repaint. Returning false
    // passes the event on; true would keep pic1 from painting.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_recording && watched == &m_pic1 && event->type() == QEvent::Paint)
            m_paints.push_back(Clock::now());
        return false;
    }

private:
    // A missing control ends the program with its name, since no figure would mean anything
    // without it.
    template <typename Widget> Widget& child(const char* name) {
        Widget* widget = m_form.findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return *widget;
    }

    void fill(const char* name, const QString& text) {
        TextBox& field = child<TextBox>(name);
        // Selects and deletes the old text first, as the typed keys would otherwise add to it.
        // Real key events make the field react as it does to a user.
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, text);
    }

    // QString::number writes up to six significant digits, so 1000 is typed in full but 1000000
    // would become 1e+06. The t step alone has a fraction here, and it is typed with a decimal
    // comma: 0.1 becomes 0,1.
    void setSizes(const Sizes& sizes) {
        fill("txt2", QString::number(sizes.tMax));
        fill("txt3", QString::number(sizes.tStep).replace(u'.', u','));
        fill("txt5", QString::number(sizes.vMax));
        fill("txt6", QString::number(sizes.vStep));
    }

    // Clears pic1 first, so that every run draws onto the same white area.
    double timedClick(const char* name) {
        QTest::mouseClick(&child<QPushButton>("cmd2"), Qt::LeftButton);
        // Handles the repaint that clearing asked for before the clock starts, so that it is not
        // charged to the drawing.
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        // The click is delivered synchronously: its handlers have returned before the clock is
        // read again.
        QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton);
        return msBetween(start, Clock::now());
    }

    // One velocity line while a probe timer counts the turns of the event loop, a thread clicks
    // Command2 half-way through and samples the resident memory, and pic1's repaints are logged.
    Responsiveness responsiveness(double expectedMs) {
        QTest::mouseClick(&child<QPushButton>("cmd2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QPushButton& nested = child<QPushButton>("Command2");
        const QPointF centre = QRectF(nested.rect()).center();
        // Both events are made here because the helper thread must not touch widgets, and
        // mapToGlobal does; postEvent may be called from any thread.
        auto* press = new QMouseEvent(QEvent::MouseButtonPress, centre, nested.mapToGlobal(centre),
                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        auto* release =
            new QMouseEvent(QEvent::MouseButtonRelease, centre, nested.mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        std::vector<Clock::time_point> turns;
        // Room is reserved beforehand so that logging does not have to reallocate in the middle of
        // the drawing, which would disturb both the times and the memory measured.
        turns.reserve(1 << 16);
        m_paints.clear();
        m_paints.reserve(1 << 12);
        QTimer probe;
        // An interval of 0 makes the timer fire whenever the event loop turns, so a gap between
        // its moments is a time in which the window could not react.
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&] { turns.push_back(Clock::now()); });
        Clock::time_point started{};
        // Stays at the clock's epoch until the click has run; the wait after the drawing tests for
        // that.
        Clock::time_point operationStarted{};
        bool drawing = false;
        bool nestedInDrawing = false;
        // The slot runs on the GUI thread, the same one that sets `drawing`, so plain variables
        // are enough for what it shares with the code below.
        const auto connection = connect(&nested, &QPushButton::released, this, [&] {
            operationStarted = Clock::now();
            nestedInDrawing = drawing;
        });

        // The baseline for the growth, read before the peak is reset and before the helper thread
        // exists.
        const long rssBefore = statusKilobytes("VmRSS");
        m_peakFromKernel = resetPeakMemory();
        std::atomic<bool> done{false};
        std::atomic<long> sampledPeak{rssBefore};
        std::atomic<Clock::time_point> clickPosted{};
        std::atomic<bool> clickSent{false};
        // With expectedMs at 400 the click is due 200 ms from here.
        const Clock::time_point clickAt =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double, std::milli>(expectedMs / 2));
        std::thread helper([&] {
            while (!done) {
                if (!clickSent && Clock::now() >= clickAt) {
                    // The time is stored before posting, because the GUI thread may handle the
                    // click at once and the latency must not come out negative.
                    clickPosted = Clock::now();
                    // postEvent takes ownership of both events, so they are not deleted here.
                    // Press goes before release, as the button needs both in that order to count a
                    // click.
                    QCoreApplication::postEvent(&nested, press);
                    QCoreApplication::postEvent(&nested, release);
                    clickSent = true;
                }
                // Only this thread writes the peak once it runs, so reading and storing it need
                // not be one atomic step. A failed reading of -1 never replaces a real one.
                sampledPeak = std::max(sampledPeak.load(), statusKilobytes("VmRSS"));
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
        m_recording = true;
        probe.start();
        drawing = true;
        started = Clock::now();
        QTest::mouseClick(&child<QPushButton>("cmd3"), Qt::LeftButton);
        const Clock::time_point finished = Clock::now();
        drawing = false;
        probe.stop();
        // Repaints that come while waiting for a late click do not belong to the drawing.
        m_recording = false;
        // A drawing too short for the click to land inside it still lets the click complete.
        while (!clickSent)
            std::this_thread::yield();
        // Set only after the click is sent: the helper would otherwise leave its loop without
        // posting it. The join then comes before the locals it uses by reference go away.
        done = true;
        helper.join();
        // Runs the event loop until a click that did not land inside the drawing has been handled,
        // or the wait times out.
        if (!QTest::qWaitFor([&] { return operationStarted != Clock::time_point{}; }))
            m_failures << QStringLiteral("the click posted during the drawing never ran");
        // The slot refers to locals of this pass, so it must not outlive them.
        disconnect(connection);

        Responsiveness result;
        result.drawingMs = msBetween(started, finished);
        result.maxEventGapMs = longestGap(started, turns, finished);
        result.clickLatencyMs = msBetween(clickPosted.load(), operationStarted);
        result.clickNested = nestedInDrawing;
        result.repaints = int(m_paints.size());
        result.maxRepaintGapMs = longestGap(started, m_paints, finished);
        // The kernel's peak also catches growth that came and went between two samples; when it
        // could not be reset, it may stem from earlier work and is left out.
        const long peak =
            std::max(sampledPeak.load(), m_peakFromKernel ? statusKilobytes("VmHWM") : 0);
        result.rssGrowthMb = double(peak - rssBefore) / 1024.0;
        return result;
    }

    static void figure(const char* name, double value) { std::printf("%s: %.3f\n", name, value); }

    Form1& m_form;
    bool m_quick;
    PictureBox& m_pic1;
    QStringList m_failures;
    // True only while a drawing is being measured, so that the filter ignores the repaints of
    // clearing and of the timed clicks.
    bool m_recording = false;
    bool m_peakFromKernel = false;
    std::vector<Clock::time_point> m_paints;
};

} // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    bool platformGiven = false;
    // The arguments are read before QApplication is made, because it removes those it recognises,
    // such as -platform.
    for (int i = 1; i < argc; ++i) {
        quick = quick || std::string_view(argv[i]) == "--quick";
        platformGiven = platformGiven || std::string_view(argv[i]) == "-platform";
    }
    // QApplication picks its platform when constructed, so the default must be in the environment
    // by then. A platform given by argument or environment is kept.
    if (!platformGiven && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    // Until the window is exposed it gets no ordinary repaints, and the first drawings would be
    // timed without them.
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    Bench bench(form, quick);
    return bench.run();
}
