#include "window/graph/displacement/displacementlayer.h"

#include "runtime/picturebox.h"
#include "runtime/pixelruns.h"
#include "window/graph/nearestline.h"
#include "window/graph/picturetext.h"
#include "window/graph/velocitylines.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace {

// Screen pixels at 96 dots per inch, which the thin lines and gaps are counted in.
constexpr double ScreenDpi = 96;
// A dash and the gap after it, in those pixels.
constexpr int DashLength = 3;
// Between the box's edge and its text, and between the box and the v axis or the caption above,
// as shares of a line of text.
constexpr double Padding = 0.25;
constexpr double Margin = 0.3;

// Whole pixels from `low` to `high` (both included) inside 0 … count − 1, clamped in double so
// that nothing out of range reaches an int; first > last when none.
std::pair<int, int> pixelsWithin(double low, double high, int count) {
    if (!(low <= high) || count <= 0)
        return {0, -1};
    const double first = std::clamp(std::ceil(low), 0.0, double(count));
    const double last = std::clamp(std::floor(high), -1.0, double(count - 1));
    return {int(first), int(last)};
}

// Pixels of `picture` that one screen pixel spans: its ratio on the screen, more on a page.
int screenPixel(const QImage& picture) {
    const double dpi = picture.dotsPerMeterX() * 0.0254;
    return std::max(1,
                    int(std::lround(picture.devicePixelRatio() * std::max(1.0, dpi / ScreenDpi))));
}

} // namespace

DisplacementLayer::DisplacementLayer(const PictureBox& area, const VelocityLines& lines)
    : m_area(area)
    , m_lines(lines) {}

void DisplacementLayer::paint(QPainter& painter, const QImage& picture,
                              const WorldMapping& mapping) const {
    paintWith(ScreenInks, painter, picture, mapping, m_area.font());
}

void DisplacementLayer::paintForGrey(QPainter& painter, const QImage& picture,
                                     const WorldMapping& mapping) const {
    paintWith(GreyInks, painter, picture, mapping, m_area.font());
}

void DisplacementLayer::paintWithLabels(QPainter& painter, const QImage& picture,
                                        const WorldMapping& mapping, const QFont& labelFont) const {
    paintWith(ScreenInks, painter, picture, mapping, labelFont);
}

void DisplacementLayer::paintWith(const Inks& inks, QPainter& painter, const QImage& picture,
                                  const WorldMapping& mapping, const QFont& font) const {
    if (!m_shading || mapping.isEmpty())
        return;
    // On the line's own pixels, wherever axes drawn since have put the area's window.
    paintTint(inks, painter, picture,
              LineMapping(m_shading->line, m_area.areaSize(), m_area.mapping(), mapping));
    paintText(inks, painter, picture, mapping, font);
}

// Every pixel whose centre lies between the line and v = 0 inside the interval, by the line's own
// window, and shows the background, is tinted: what is drawn there (axes, grid, labels, the line)
// shows through. Where the backing image is larger than the area, what lies beyond is never shown.
// The tinted pixels go as one shape per ink, so that a vector page carries them as they are.
void DisplacementLayer::paintTint(const Inks& inks, QPainter& painter, const QImage& picture,
                                  const WorldMapping& mapping) const {
    const VelocityLineValues& line = m_shading->line;
    const double left = mapping.pixelX(m_shading->interval.from);
    const double right = mapping.pixelX(m_shading->interval.to);
    const auto [firstColumn, lastColumn] =
        pixelsWithin(std::min(left, right), std::max(left, right), picture.width());
    if (firstColumn > lastColumn)
        return;
    const QRgb background = m_area.backColor().toRgb();
    const double axis = mapping.pixelY(0);
    const int edgeWidth = screenPixel(picture);
    const int dash = DashLength * edgeWidth;

    struct Column {
        int firstRow, lastRow;
        bool above;
    };
    std::vector<Column> columns;
    columns.reserve(std::size_t(lastColumn - firstColumn + 1));
    int top = picture.height(), bottom = -1;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const double v = line.velocityAt(mapping.worldX(column));
        const double atLine = mapping.pixelY(v);
        // Strictly between the two: the rows of the axis and of the line are theirs.
        const auto [firstRow, lastRow] =
            pixelsWithin(std::floor(std::min(axis, atLine)) + 1,
                         std::ceil(std::max(axis, atLine)) - 1, picture.height());
        columns.push_back({firstRow, lastRow, v > 0});
        if (firstRow <= lastRow) {
            top = std::min(top, firstRow);
            bottom = std::max(bottom, lastRow);
        }
    }
    enum Ink { Above, Below, Edge, None };
    // Row by row, the runs of each ink, as MergedRuns takes them.
    std::vector<QRect> runs[None];
    for (int row = top; row <= bottom; ++row) {
        Ink running = None;
        int start = firstColumn;
        for (int column = firstColumn; column <= lastColumn + 1; ++column) {
            Ink ink = None;
            if (column <= lastColumn) {
                const Column& at = columns[std::size_t(column - firstColumn)];
                if (row >= at.firstRow && row <= at.lastRow &&
                    picture.pixel(column, row) == background) {
                    const bool edge =
                        column < firstColumn + edgeWidth || column > lastColumn - edgeWidth;
                    ink = (edge && (row / dash) % 2 == 0) ? Edge : (at.above ? Above : Below);
                }
            }
            if (ink == running)
                continue;
            if (running != None)
                runs[running].emplace_back(QPoint(start, row), QPoint(column - 1, row));
            running = ink;
            start = column;
        }
    }
    const Color colors[None] = {inks.above, inks.below, inks.edge};
    painter.save();
    // The painter counts the picture's pixels: whole pixels are filled, each exactly once.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Ink ink : {Above, Below, Edge}) {
        QPainterPath path;
        for (const QRect& rect : MergedRuns(runs[ink]))
            path.addRect(QRectF(rect));
        painter.fillPath(path, colors[ink].toQColor());
    }
    painter.restore();
}

namespace {

// The text as written over a picture `width` pixels wide: a line too long for it is broken before
// an " = " or a " − ", the last that lets the part fit, and goes on indented.
QStringList wrapped(const QStringList& text, const QFontMetricsF& metrics, double width) {
    static const QStringList Breaks{QStringLiteral(" = "), QStringLiteral(" − ")};
    const QString indent = QStringLiteral("    ");
    QStringList lines;
    for (QString rest : text) {
        while (metrics.horizontalAdvance(rest) > width) {
            qsizetype cut = -1;
            for (const QString& at : Breaks)
                for (qsizetype i = rest.indexOf(at, 1); i > 0; i = rest.indexOf(at, i + 1))
                    if (i > cut && metrics.horizontalAdvance(rest.left(i)) <= width)
                        cut = i;
            if (cut <= indent.size())
                break;
            lines << rest.left(cut);
            rest = indent + rest.mid(cut + 1);
        }
        lines << rest;
    }
    return lines;
}

} // namespace

// Upper left, just right of the v axis and below its caption, so that neither is covered (against
// the area's left edge when the axis lies beyond it), unless a line or the tint is there. The
// caption is a line of `font` too: the labels' font of the surface.
DisplacementLayer::Text DisplacementLayer::textOver(const WorldMapping& mapping,
                                                    const QImage& picture,
                                                    const QFont& font) const {
    if (!m_shading || mapping.isEmpty())
        return {};
    const QImage device = ImageLike(picture, QSize(1, 1));
    const QFontMetricsF metrics(font, &device);
    const qreal ratio = picture.devicePixelRatio();
    const double line = metrics.height() * ratio;
    const int padding = int(std::lround(Padding * line));
    const int margin = int(std::lround(Margin * line));
    Text text;
    text.padding = padding;
    text.lineHeight = line;
    text.lines =
        wrapped(m_shading->text, metrics, (picture.width() - 2.0 * (margin + padding)) / ratio);
    qreal width = 0;
    for (const QString& each : text.lines)
        width = std::max(width, metrics.horizontalAdvance(each) * ratio);
    const QSize box(int(std::ceil(width)) + 2 * padding,
                    int(std::ceil(line * text.lines.size())) + 2 * padding);
    const double axis = mapping.pixelX(0);
    const double mostLeft =
        std::max(double(margin), double(picture.width() - box.width() - margin));
    const double left =
        std::clamp(std::isfinite(axis) ? axis + margin : margin, double(margin), mostLeft);
    const double top = margin + line;
    const double bottom = std::max(top, double(picture.height() - box.height() - margin));
    text.box = QRect(QPoint(int(std::lround(left)), int(std::lround(top))), box);
    for (const QPointF corner : {QPointF(left, top), QPointF(mostLeft, top), QPointF(left, bottom),
                                 QPointF(mostLeft, bottom)}) {
        const QRect place(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))), box);
        if (!coversALineOrTheTint(place, mapping)) {
            text.box = place;
            break;
        }
    }
    return text;
}

// A line is a run of its segment's pixels; the tint lies between the shaded line and its v = 0
// inside the interval. Both by each line's own window, as they are painted.
bool DisplacementLayer::coversALineOrTheTint(const QRect& box, const WorldMapping& mapping) const {
    const QSize area = m_area.areaSize();
    const QRectF near = QRectF(box).adjusted(-1, -1, 1, 1);
    for (const VelocityLine& each : m_lines.lines()) {
        const std::optional<VisibleSpan> span = VisiblePart(each.values, area);
        if (!span)
            continue;
        const WorldMapping own = LineMapping(each.values, area, m_area.mapping(), mapping);
        const QPointF from = own.pixel(span->from, each.values.velocityAt(span->from));
        const QPointF to = own.pixel(span->to, each.values.velocityAt(span->to));
        const int steps = int(std::min(1e5, std::ceil(QLineF(from, to).length()))) + 1;
        for (int i = 0; i <= steps; ++i)
            if (near.contains(from + (to - from) * (double(i) / steps)))
                return true;
    }
    const VelocityLineValues& line = m_shading->line;
    const WorldMapping own = LineMapping(line, area, m_area.mapping(), mapping);
    const double first = std::max(double(box.left()), own.pixelX(m_shading->interval.from));
    const double last = std::min(double(box.right()), own.pixelX(m_shading->interval.to));
    for (double column = std::ceil(first); column <= last; ++column) {
        const double atLine = own.pixelY(line.velocityAt(own.worldX(column)));
        const double axis = own.pixelY(0);
        if (std::max(atLine, axis) >= box.top() && std::min(atLine, axis) <= box.bottom())
            return true;
    }
    return false;
}

QRect DisplacementLayer::textBox(const WorldMapping& mapping, const QImage& picture) const {
    return textOver(mapping, picture, m_area.font()).box;
}

QStringList DisplacementLayer::textLines(const WorldMapping& mapping, const QImage& picture) const {
    return textOver(mapping, picture, m_area.font()).lines;
}

// The white box, and the text as text clipped to it, which is what drawing it apart and laying it
// down whole gave on the screen.
void DisplacementLayer::paintText(const Inks& inks, QPainter& painter, const QImage& picture,
                                  const WorldMapping& mapping, const QFont& font) const {
    const Text laidOut = textOver(mapping, picture, font);
    if (laidOut.lines.isEmpty())
        return;
    painter.save();
    painter.fillRect(laidOut.box, White.toQColor());
    painter.setClipRect(laidOut.box, Qt::IntersectClip);
    painter.setPen(inks.text.value_or(m_area.foreColor()).toQColor());
    QPointF corner = QPointF(laidOut.box.topLeft()) + QPointF(laidOut.padding, laidOut.padding);
    for (const QString& line : laidOut.lines) {
        WriteText(painter, picture, corner, font, line);
        corner.ry() += laidOut.lineHeight;
    }
    painter.restore();
}
