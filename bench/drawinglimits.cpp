/*
 * Turns one plotting operation into plain lists of calls and times how long QPainter alone takes
 * to paint them. record() runs the operation on a RecordingSurface and sorts its calls into a
 * RecordedDrawing; textsLimitMs() and linesLimitMs() each paint one of those lists into a fresh
 * image. Coordinates stay in world units until the timed loops, so mapping them to pixels counts
 * towards the measured time.
 */
#include "drawinglimits.h"

#include "measure.h"
#include "runtime/picturebox.h"
#include "support/recording_surface.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// Both callers do this before they start the clock, so allocating and filling the image stay out
// of the figure.
QImage blankArea(const RecordedDrawing& drawing) {
    QImage image(drawing.area, QImage::Format_RGB32);
    image.fill(AreaBackColor.toRgb());
    return image;
}

} // namespace

RecordedDrawing record(Operation operation, const FieldTexts& fields, const PictureBox& pic1) {
    // With pic1's area, the recording holds what the operation draws there: the grid leaves out
    // lines that land on a row or column already drawn.
    RecordingSurface recorder;
    recorder.area = pic1.areaSize();
    operation(fields, recorder);

    RecordedDrawing drawing;
    drawing.area = pic1.areaSize();
    drawing.ratio = pic1.devicePixelRatioF();
    drawing.font = pic1.font();
    drawing.foreColor = pic1.foreColor();
    // pic1 sets the current point where a PSet lands or a Line ends, and prints there.
    double currentX = 0, currentY = 0;
    // These two flags keep a single mapping valid for the whole recording: a Scale after a draw
    // call would leave the earlier coordinates in another window.
    bool drew = false;
    bool scaled = false;
    for (const SurfaceCall& call : recorder.calls) {
        switch (call.kind) {
        case SurfaceCall::Scale:
            // One world window set before anything is drawn is all the replay knows.
            if (scaled || drew)
                qFatal("the limits replay one Scale before any drawing; this operation does more");
            drawing.mapping = WorldMapping(call.x1, call.y1, call.x2, call.y2, drawing.area);
            scaled = true;
            break;
        case SurfaceCall::Line:
            // A call without a colour of its own takes pic1's ForeColor. The ends are narrowed to
            // float here, while the current point keeps the double values.
            drawing.lines.push_back({float(call.x1), float(call.y1), float(call.x2), float(call.y2),
                                     call.color.value_or(drawing.foreColor)});
            currentX = call.x2;
            currentY = call.y2;
            break;
        case SurfaceCall::PSet:
            drawing.points.push_back(
                {float(call.x1), float(call.y1), call.color.value_or(drawing.foreColor)});
            currentX = call.x1;
            currentY = call.y1;
            break;
        case SurfaceCall::Print:
            // A Print leaves the current point alone, so a text takes the point of the last PSet
            // or Line, or 0,0 before either.
            drawing.texts.push_back({currentX, currentY, call.text});
            break;
        case SurfaceCall::Cls:
            qFatal("the limits do not replay Cls");
        }
        drew = drew || call.kind != SurfaceCall::Scale;
    }
    return drawing;
}

double textsLimitMs(const RecordedDrawing& drawing) {
    QImage image = blankArea(drawing);
    // The painter then works in logical units: at ratio 2, an image 800 pixels wide is 400 units
    // wide to it.
    image.setDevicePixelRatio(drawing.ratio);
    const Clock::time_point start = Clock::now();
    {
        QPainter painter(&image);
        painter.setFont(drawing.font);
        painter.setPen(drawing.foreColor.toQColor());
        const qreal ascent = QFontMetricsF(painter.fontMetrics()).ascent();
        for (const RecordedDrawing::Text& text : drawing.texts) {
            const QPointF at = drawing.mapping.pixel(text.x, text.y);
            if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
                continue;
            // drawText wants the baseline, so the ascent is added to the top edge. At ratio 2 with
            // an ascent of 12, pixel (100, 40) becomes (50, 32).
            painter.drawText(QPointF(at.x() / drawing.ratio, at.y() / drawing.ratio + ascent),
                             text.text);
        }
    }
    // The painter's scope has closed by now, so finishing the painting is inside the measured
    // time.
    return msBetween(start, Clock::now());
}

double linesLimitMs(const RecordedDrawing& drawing) {
    QImage image = blankArea(drawing);
    // Kept inside the area in double, so that no end far away, and no NaN, reaches an int
    // conversion.
    const auto pixelOf = [&](float x, float y) -> std::optional<QPoint> {
        const double px = drawing.mapping.pixelX(x);
        const double py = drawing.mapping.pixelY(y);
        if (std::isnan(px) || std::isnan(py))
            return std::nullopt;
        // Each axis is clamped by itself: with a width of 400, pixel 1e9 becomes 399.5. A
        // horizontal or vertical line keeps its direction, while a slanted one reaching outside
        // would change its slope.
        const auto index = [](double pixel, int size) {
            return WorldMapping::nearestPixel(std::clamp(pixel, -0.5, size - 0.5));
        };
        return QPoint(index(px, drawing.area.width()), index(py, drawing.area.height()));
    };
    const Clock::time_point start = Clock::now();
    {
        QPainter painter(&image);
        std::optional<Color> penColor;
        for (const RecordedDrawing::Segment& line : drawing.lines) {
            // An empty optional differs from every colour, so the first line sets the pen; after
            // that a run of lines in one colour shares it.
            if (penColor != line.color) {
                painter.setPen(QPen(line.color.toQColor(), 0));
                penColor = line.color;
            }
            const std::optional<QPoint> from = pixelOf(line.x1, line.y1);
            const std::optional<QPoint> to = pixelOf(line.x2, line.y2);
            if (from && to)
                painter.drawLine(*from, *to);
        }
    }
    return msBetween(start, Clock::now());
}
