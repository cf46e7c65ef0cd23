// Drives the real window as a user would and times each drawing beside the fastest it could be
// (the same calls done without the runtime, for the line the same pixels set once each), and how
// responsive the window stays during a drawing of more than a second.
#include "drawinglimits.h"
#include "linefigures.h"
#include "measure.h"
#include "responsiveness.h"
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <QApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Calls back with the region at the start of every paint event of one widget while it exists.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void(const QRegion&)> painting)
        : m_painting(std::move(painting)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painting(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    std::function<void(const QRegion&)> m_painting;
};

// One set of values for setSizes(). For the axes, tMax / tStep gives roughly the number of labels
// along t, which is how run() scales the length of a drawing.
struct Sizes {
    double tMax;
    double tStep;
    double vMax;
    double vStep;
};

class Bench {
public:
    Bench(Form1& form, bool quick)
        : m_form(form)
        , m_quick(quick)
        , m_pic1(child<PictureBox>("pic1")) {
        form.setFailureReporter([this](const QString& message) { m_failures << message; });
    }

    int run() {
        const int runs = m_quick ? 1 : 5;
        const Sizes axes = m_quick ? Sizes{10, 0.1, 10, 1} : Sizes{1000, 0.1, 10, 1};
        const Sizes grid = m_quick ? Sizes{10, 1, 10, 1} : Sizes{1000, 1, 1000, 1};
        fill("txt7", QStringLiteral("0"));
        fill("txt8", QStringLiteral("1"));
        std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
        std::printf("area: %dx%d\n", m_pic1.areaSize().width(), m_pic1.areaSize().height());

        // The line costs its pixels: the same few hundred pixels for t up to 10 and up to 10^7.
        for (const double tMax : {10.0, 1e5, 1e7}) {
            const bool shortLine = tMax <= 10;
            const int lineRuns = m_quick ? 1 : shortLine ? 101 : 21;
            const int pointwiseRuns = shortLine ? lineRuns : tMax <= 1e5 && !m_quick ? 1 : 0;
            const LineFigures line = measureLine(m_pic1, tMax, lineRuns, pointwiseRuns);
            const int power = int(std::log10(tMax) + 0.5);
            const std::string name =
                power == 1 ? std::string("line_t10") : "line_t1e" + std::to_string(power);
            const auto print = [&](const char* what, double value) {
                figure((name + what).c_str(), value);
            };
            std::printf("%s_points: %llu\n", name.c_str(),
                        static_cast<unsigned long long>(line.points));
            std::printf("%s_pixels: %d\n", name.c_str(), line.pixels);
            print("_ms", line.ms);
            print("_ns_per_pixel", line.ms * 1e6 / line.pixels);
            std::printf("%s_ns_per_point: %.3e\n", name.c_str(),
                        line.ms * 1e6 / double(line.points));
            print("_limit_us", line.limitMs * 1e3);
            print("_limit_ns_per_pixel", line.limitMs * 1e6 / line.pixels);
            print("_ratio", line.ms / line.limitMs);
            if (line.pointwiseMs >= 0) {
                print("_pointwise_ms", line.pointwiseMs);
                print("_pointwise_ns_per_point", line.pointwiseMs * 1e6 / double(line.points));
            }
        }

        // What each button's operation draws with the fields as the click reads them.
        std::vector<double> axesMs, axesLimit, gridMs, gridLimit;
        std::size_t axesTexts = 0;
        {
            setSizes(axes);
            const RecordedDrawing labelled = record(DrawAxes, m_form.fieldTexts(), m_pic1);
            setSizes(grid);
            const RecordedDrawing gridded = record(DrawGrid, m_form.fieldTexts(), m_pic1);
            std::printf("axes_texts: %zu\n", labelled.texts.size());
            axesTexts = labelled.texts.size();
            std::printf("grid_lines: %zu\n", gridded.lines.size());

            // The first run of each warms caches (glyphs, pages of the image) and is not counted.
            for (int pass = m_quick ? 1 : 0; pass <= runs; ++pass) {
                const bool counted = pass > 0;
                setSizes(axes);
                const double axesDrawn = timedClick("cmd1");
                const double axesBest = textsLimitMs(labelled);
                setSizes(grid);
                const double gridDrawn = timedClick("Command1");
                const double gridBest = linesLimitMs(gridded);
                if (!counted)
                    continue;
                axesMs.push_back(axesDrawn);
                axesLimit.push_back(axesBest);
                gridMs.push_back(gridDrawn);
                gridLimit.push_back(gridBest);
            }
        }
        const auto ratio = [](const std::vector<double>& drawn, const std::vector<double>& limit) {
            std::vector<double> ratios;
            for (std::size_t i = 0; i < drawn.size(); ++i)
                ratios.push_back(drawn[i] / limit[i]);
            return median(ratios);
        };
        figure("axes_ms", median(axesMs));
        figure("axes_limit_ms", median(axesLimit));
        figure("axes_ratio", ratio(axesMs, axesLimit));
        figure("grid_ms", median(gridMs));
        figure("grid_limit_ms", median(gridLimit));
        figure("grid_ratio", ratio(gridMs, gridLimit));

        // A finished drawing's last pixels reach the screen with the paint that follows it: axes
        // short enough to be drawn within one frame, so that all of them wait for that paint.
        setSizes(Sizes{10, 1, 10, 1});
        std::vector<double> toFrame;
        for (int pass = 0; pass < (m_quick ? 1 : 21); ++pass)
            toFrame.push_back(frameAfterClickMs("cmd1"));
        figure("drawing_end_to_frame_ms", median(toFrame));

        // Axes with labels enough for a second and a half on this machine, by the rate just
        // measured: the labels keep their loop, one DoEvents each.
        const double labelsPerMs = double(axesTexts) / median(axesMs);
        const double longAxesMs = m_quick ? median(axesMs) : 1500.0;
        Sizes longAxes = axes;
        longAxes.tMax = m_quick ? axes.tMax : std::ceil(labelsPerMs * longAxesMs * axes.tStep);
        std::printf("responsive_labels: %.0f\n", longAxes.tMax / axes.tStep);
        std::vector<Responsiveness> measured;
        setSizes(longAxes);
        for (int pass = 0; pass < runs; ++pass) {
            measured.push_back(
                measureResponsiveness(child<QPushButton>("cmd2"), child<QPushButton>("cmd1"),
                                      child<QPushButton>("Command2"), m_pic1, longAxesMs));
            if (!measured.back().clickRan)
                m_failures << QStringLiteral("the click posted during the drawing never ran");
        }
        const auto medianOf = [&](auto field) {
            std::vector<double> values;
            for (const Responsiveness& r : measured)
                values.push_back(double(r.*field));
            return median(values);
        };
        figure("responsive_drawing_ms", medianOf(&Responsiveness::drawingMs));
        figure("max_event_gap_ms", medianOf(&Responsiveness::maxEventGapMs));
        figure("click_latency_ms", medianOf(&Responsiveness::clickLatencyMs));
        std::printf("click_nested: %d/%d\n",
                    int(std::count_if(measured.begin(), measured.end(),
                                      [](const Responsiveness& r) { return r.clickNested; })),
                    runs);
        figure("repaints", medianOf(&Responsiveness::repaints));
        figure("max_repaint_gap_ms", medianOf(&Responsiveness::maxRepaintGapMs));
        figure("rss_growth_mb", medianOf(&Responsiveness::rssGrowthMb));
        std::printf("rss_peak_source: %s\n",
                    measured.back().peakFromKernel ? "VmHWM" : "VmRSS samples");

        for (const QString& failure : std::as_const(m_failures))
            std::fprintf(stderr, "failure: %s\n", qPrintable(failure));
        return m_failures.isEmpty() ? 0 : 1;
    }

private:
    // Finds a control by its object name and stops the program when there is none of that name and
    // type, so callers can use the reference unchecked.
    template <typename Widget> Widget& child(const char* name) {
        Widget* widget = m_form.findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return *widget;
    }

    // Selects everything, deletes it and types the new text, so the field sees key events rather
    // than a call to its setter.
    void fill(const char* name, const QString& text) {
        TextBox& field = child<TextBox>(name);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, text);
    }

    void setSizes(const Sizes& sizes) {
        // QString::number keeps six significant digits by default, so a value of 1000000 would be
        // typed as 1e+06.
        fill("txt2", QString::number(sizes.tMax));
        // The step is typed with a decimal comma, 0.1 as 0,1. The other three sizes are whole
        // numbers in this benchmark and need no replacement.
        fill("txt3", QString::number(sizes.tStep).replace(u'.', u','));
        fill("txt5", QString::number(sizes.vMax));
        fill("txt6", QString::number(sizes.vStep));
    }

    // From the moment the click's drawing returns until the paint that has shown every pixel it
    // changed begins, counting what was painted while it ran; the clearing is painted first.
    double frameAfterClickMs(const char* name) {
        const int painted = m_pic1.paintCount();
        QTest::mouseClick(&child<QPushButton>("cmd2"), Qt::LeftButton);
        while (m_pic1.paintCount() == painted)
            QCoreApplication::processEvents();
        const QImage before = m_pic1.snapshot();
        QRegion shown;
        QRect changed;
        std::optional<Clock::time_point> ended, showing;
        const QMetaObject::Connection start = QObject::connect(
            &DrawingActivity::instance(), &DrawingActivity::started, [&] { shown = QRegion(); });
        const QMetaObject::Connection end =
            QObject::connect(&DrawingActivity::instance(), &DrawingActivity::finished, [&] {
                changed = logicalRect(changedPixels(before, m_pic1.snapshot()));
                ended = Clock::now();
            });
        const PaintWatch paint(m_pic1, [&](const QRegion& region) {
            shown += region;
            if (ended && !showing && (QRegion(changed) - shown).isEmpty())
                showing = Clock::now();
        });
        QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton);
        QObject::disconnect(start);
        QObject::disconnect(end);
        if (!ended || changed.isEmpty())
            qFatal("%s drew nothing", name);
        while (!showing)
            QCoreApplication::processEvents();
        return std::max(0.0, msBetween(*ended, *showing));
    }

    // The smallest rectangle of device pixels holding every pixel that differs.
    static QRect changedPixels(const QImage& before, const QImage& after) {
        QRect changed;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }

    QRect logicalRect(const QRect& devicePixels) const {
        const qreal ratio = m_pic1.devicePixelRatioF();
        return QRectF(devicePixels.x() / ratio, devicePixels.y() / ratio,
                      devicePixels.width() / ratio, devicePixels.height() / ratio)
            .toAlignedRect();
    }

    // Clears pic1 first, so that every run draws onto the same white area.
    double timedClick(const char* name) {
        QTest::mouseClick(&child<QPushButton>("cmd2"), Qt::LeftButton);
        // Handles what the clearing left in the event queue, so that its repaint is not charged to
        // the drawing.
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        // The click is delivered directly and returns after the button's handler, so the span
        // covers the whole operation, including events it processes itself.
        QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton);
        return msBetween(start, Clock::now());
    }

    // Must stay declared before m_pic1, whose initialiser calls child() and so already reads
    // m_form.
    Form1& m_form;
    bool m_quick;
    PictureBox& m_pic1;
    QStringList m_failures;
};

} // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    bool platformGiven = false;
    // The arguments are scanned before QApplication is constructed, because it removes the ones it
    // recognises, -platform among them, from argv.
    for (int i = 1; i < argc; ++i) {
        quick = quick || std::string_view(argv[i]) == "--quick";
        platformGiven = platformGiven || std::string_view(argv[i]) == "-platform";
    }
    // An explicit platform, by argument or environment, wins over the offscreen default. The
    // variable has to be set before QApplication, which chooses the platform when it is
    // constructed.
    if (!platformGiven && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    // Clicks and paint timings need a window that is really exposed, so a wait that times out ends
    // the run with exit code 1.
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    Bench bench(form, quick);
    return bench.run();
}
