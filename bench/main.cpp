// Drives the real window as a user would and times each drawing beside the fastest it could be
// (the same calls done without the runtime), and how responsive the window stays during the
// longest.
#include "drawinglimits.h"
#include "measure.h"
#include "responsiveness.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <string_view>
#include <vector>

namespace {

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
        const Sizes plot = m_quick ? Sizes{10, 1, 10, 1} : Sizes{1000, 1, 1000, 1};
        const Sizes axes = m_quick ? Sizes{10, 0.1, 10, 1} : Sizes{1000, 0.1, 10, 1};
        const Sizes grid = m_quick ? Sizes{10, 1, 10, 1} : Sizes{1000, 1, 1000, 1};
        fill("txt7", QStringLiteral("0"));
        fill("txt8", QStringLiteral("1"));
        std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
        std::printf("area: %dx%d\n", m_pic1.areaSize().width(), m_pic1.areaSize().height());

        // What each button's operation draws with the fields as the click reads them.
        std::vector<double> plotMs, plotLimit, axesMs, axesLimit, gridMs, gridLimit;
        {
            setSizes(plot);
            const RecordedDrawing plotted = record(PlotVelocity, m_form.fieldTexts(), m_pic1);
            setSizes(axes);
            const RecordedDrawing labelled = record(DrawAxes, m_form.fieldTexts(), m_pic1);
            setSizes(grid);
            const RecordedDrawing gridded = record(DrawGrid, m_form.fieldTexts(), m_pic1);
            std::printf("plot_points: %zu\n", plotted.points.size());
            std::printf("axes_texts: %zu\n", labelled.texts.size());
            std::printf("grid_lines: %zu\n", gridded.lines.size());

            // The first run of each warms caches (glyphs, pages of the image) and is not counted.
            for (int pass = m_quick ? 1 : 0; pass <= runs; ++pass) {
                const bool counted = pass > 0;
                setSizes(plot);
                const double drawn = timedClick("cmd3");
                const double limit = pointsLimitMs(plotted);
                setSizes(axes);
                const double axesDrawn = timedClick("cmd1");
                const double axesBest = textsLimitMs(labelled);
                setSizes(grid);
                const double gridDrawn = timedClick("Command1");
                const double gridBest = linesLimitMs(gridded);
                if (!counted)
                    continue;
                plotMs.push_back(drawn);
                plotLimit.push_back(limit);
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
        setSizes(plot);
        for (int pass = 0; pass < runs; ++pass) {
            measured.push_back(
                measureResponsiveness(child<QPushButton>("cmd2"), child<QPushButton>("cmd3"),
                                      child<QPushButton>("Command2"), m_pic1, median(plotMs)));
            if (!measured.back().clickRan)
                m_failures << QStringLiteral("the click posted during the drawing never ran");
        }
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
        std::printf("rss_peak_source: %s\n",
                    measured.back().peakFromKernel ? "VmHWM" : "VmRSS samples");

        for (const QString& failure : std::as_const(m_failures))
            std::fprintf(stderr, "failure: %s\n", qPrintable(failure));
        return m_failures.isEmpty() ? 0 : 1;
    }

private:
    template <typename Widget> Widget& child(const char* name) {
        Widget* widget = m_form.findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return *widget;
    }

    void fill(const char* name, const QString& text) {
        TextBox& field = child<TextBox>(name);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, text);
    }

    void setSizes(const Sizes& sizes) {
        fill("txt2", QString::number(sizes.tMax));
        fill("txt3", QString::number(sizes.tStep).replace(u'.', u','));
        fill("txt5", QString::number(sizes.vMax));
        fill("txt6", QString::number(sizes.vStep));
    }

    // Clears pic1 first, so that every run draws onto the same white area.
    double timedClick(const char* name) {
        QTest::mouseClick(&child<QPushButton>("cmd2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton);
        return msBetween(start, Clock::now());
    }

    Form1& m_form;
    bool m_quick;
    PictureBox& m_pic1;
    QStringList m_failures;
};

} // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    bool platformGiven = false;
    for (int i = 1; i < argc; ++i) {
        quick = quick || std::string_view(argv[i]) == "--quick";
        platformGiven = platformGiven || std::string_view(argv[i]) == "-platform";
    }
    if (!platformGiven && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    Bench bench(form, quick);
    return bench.run();
}
