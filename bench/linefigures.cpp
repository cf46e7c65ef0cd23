#include "linefigures.h"

#include "measure.h"
#include "plotting/countedloop.h"
#include "plotting/operations.h"
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "support/pointbypoint.h"

#include <algorithm>
#include <QCoreApplication>
#include <QImage>
#include <vector>

namespace {

FieldTexts diagonal(double tMax) {
    const QString max = QString::number(tMax, 'f', 0);
    return {max,
            QStringLiteral("1"),
            max,
            QStringLiteral("1"),
            QStringLiteral("0"),
            QStringLiteral("1")};
}

// A white area with nothing pending, so that no repaint of the clearing falls into the timing.
void clear(PictureBox& pic1) {
    pic1.Cls();
    pic1.repaint();
    QCoreApplication::processEvents();
}

template <typename Draw> double medianMs(PictureBox& pic1, int runs, Draw&& draw) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        clear(pic1);
        const Clock::time_point start = Clock::now();
        draw();
        times.push_back(msBetween(start, Clock::now()));
    }
    return median(times);
}

// Each pixel written once into a freshly cleared image, as the line writes them after a Cls, the
// writes alone timed, through a volatile pointer so that none is dropped; the offsets are a few
// kilobytes, so the figure is the writes', not memory's. The fastest of a thousand runs: each is
// under a microsecond, and the cache around it is shared, so that slower runs measure others.
double pixelsOnceMs(const std::vector<qsizetype>& offsets, QSize area, int runs) {
    QImage image(area, QImage::Format_RGB32);
    volatile QRgb* const bits = reinterpret_cast<QRgb*>(image.bits());
    const QRgb red = PlotColor.toRgb();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        image.fill(AreaBackColor.toRgb());
        const Clock::time_point start = Clock::now();
        for (const qsizetype offset : offsets)
            bits[offset] = red;
        times.push_back(msBetween(start, Clock::now()));
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

LineFigures measureLine(PictureBox& pic1, double tMax, int runs, int pointwiseRuns) {
    LineFigures figures;
    figures.tMax = tMax;
    const FieldTexts fields = diagonal(tMax);
    figures.points = CountedLoopPasses(0.0, tMax, PlotStep, MostPasses);

    clear(pic1);
    PlotVelocity(fields, pic1);
    const QImage drawn = pic1.snapshot();
    std::vector<qsizetype> offsets;
    const qsizetype stride = drawn.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) == PlotColor.toRgb())
                offsets.push_back(y * stride + x);
    figures.pixels = int(offsets.size());
    figures.limitMs = pixelsOnceMs(offsets, drawn.size(), 1001);

    figures.ms = medianMs(pic1, runs, [&] { PlotVelocity(fields, pic1); });
    if (pointwiseRuns > 0) {
        const VelocityLineValues line = ReadVelocityLine(fields);
        figures.pointwiseMs = medianMs(pic1, pointwiseRuns, [&] {
            pic1.Scale(AxisMin, line.vMax, line.tMax, AxisMin);
            AnnounceLoop(figures.points);
            PointByPointVelocity(line, 0.0, PlotStep, PlotColor, pic1, DoEvents);
        });
        if (pic1.snapshot() != drawn)
            qFatal("the point-by-point loop drew other pixels than the line");
    }
    return figures;
}
