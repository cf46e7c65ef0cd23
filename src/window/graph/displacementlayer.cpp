#include "window/graph/displacementlayer.h"

#include "runtime/picturebox.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// A dash and the gap after it, in logical pixels.
constexpr int DashLength = 3;

// Whole device pixels from `low` to `high` (both included) inside 0 … count − 1, clamped in
// double so that nothing out of range reaches an int; first > last when none.
std::pair<int, int> pixelsWithin(double low, double high, int count) {
    if (!(low <= high) || count <= 0)
        return {0, -1};
    const double first = std::clamp(std::ceil(low), 0.0, double(count));
    const double last = std::clamp(std::floor(high), -1.0, double(count - 1));
    return {int(first), int(last)};
}

} // namespace

DisplacementLayer::DisplacementLayer(const PictureBox& area)
    : m_area(area) {}

void DisplacementLayer::paint(QPainter& painter, const QImage& picture,
                              const WorldMapping& mapping) const {
    paintWith(painter, picture, mapping, {AboveTint, BelowTint, m_area.foreColor()});
}

void DisplacementLayer::paintForGrey(QPainter& painter, const QImage& picture,
                                     const WorldMapping& mapping) const {
    paintWith(painter, picture, mapping, {AboveGrey, BelowGrey, Black});
}

void DisplacementLayer::paintWith(QPainter& painter, const QImage& picture,
                                  const WorldMapping& mapping, const Inks& inks) const {
    if (!m_shading || mapping.isEmpty())
        return;
    // The backing image may be larger than the area it shows.
    const QSize area = m_area.areaSize().boundedTo(picture.size());
    paintTint(painter, picture, mapping, area, inks);
    paintText(painter, picture.devicePixelRatio(), mapping, inks.text);
}

// Every device pixel whose centre lies between the line and v = 0 inside the interval, and shows
// the background, is tinted: what is drawn there (axes, grid, labels, the line) shows through.
void DisplacementLayer::paintTint(QPainter& painter, const QImage& picture,
                                  const WorldMapping& mapping, QSize area, const Inks& inks) const {
    const VelocityLineValues& line = m_shading->line;
    const double left = mapping.pixelX(m_shading->interval.from);
    const double right = mapping.pixelX(m_shading->interval.to);
    const auto [firstColumn, lastColumn] =
        pixelsWithin(std::min(left, right), std::max(left, right), area.width());
    if (firstColumn > lastColumn)
        return;
    const QRgb background = m_area.backColor().toRgb();
    const double axis = mapping.pixelY(0);
    const qreal ratio = picture.devicePixelRatio();
    const int edgeWidth = std::max(1, int(std::lround(ratio)));
    const int dash = DashLength * edgeWidth;

    QImage tint(lastColumn - firstColumn + 1, area.height(), QImage::Format_ARGB32_Premultiplied);
    tint.fill(Qt::transparent);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const double v = line.velocityAt(mapping.worldX(column));
        const double atLine = mapping.pixelY(v);
        // Strictly between the two: the rows of the axis and of the line are theirs.
        const auto [firstRow, lastRow] =
            pixelsWithin(std::floor(std::min(axis, atLine)) + 1,
                         std::ceil(std::max(axis, atLine)) - 1, area.height());
        const bool edge = column < firstColumn + edgeWidth || column > lastColumn - edgeWidth;
        const QRgb fill = (v > 0 ? inks.above : inks.below).toRgb();
        for (int row = firstRow; row <= lastRow; ++row) {
            if (picture.pixel(column, row) != background)
                continue;
            const bool dashed = edge && (row / dash) % 2 == 0;
            tint.setPixel(column - firstColumn, row, dashed ? EdgeColor.toRgb() : fill);
        }
    }
    // The painter counts device pixels: the tint lands pixel on pixel.
    painter.drawImage(QPoint(firstColumn, 0), tint);
}

namespace {

// Measured on the kind of device it is drawn on, whose resolution may differ from the screen's.
QFontMetricsF metricsOn(const QFont& font, qreal ratio) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    return QFontMetricsF(font, &device);
}

} // namespace

// Upper left, just right of the v axis and below its caption, so that neither is covered; against
// the area's left edge when the axis lies beyond it.
QRect DisplacementLayer::textBox(const WorldMapping& mapping, qreal ratio) const {
    if (!m_shading || mapping.isEmpty())
        return {};
    const QFontMetricsF metrics = metricsOn(m_area.font(), ratio);
    qreal width = 0;
    for (const QString& line : m_shading->text)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QSize box(int(std::ceil(width)) + 2 * Padding,
                    int(std::ceil(metrics.height() * m_shading->text.size())) + 2 * Padding);
    const double axis = mapping.pixelX(0) / ratio;
    const double areaWidth = m_area.areaSize().width() / ratio;
    const double left = std::clamp(std::isfinite(axis) ? axis + Margin : Margin, double(Margin),
                                   std::max(double(Margin), areaWidth - box.width()));
    const double top = Margin + metrics.height();
    return {QPoint(int(std::lround(left * ratio)), int(std::lround(top * ratio))),
            (QSizeF(box) * ratio).toSize()};
}

// Drawn apart and laid down whole, so that the screen, a copy and a page get the same pixels.
void DisplacementLayer::paintText(QPainter& painter, qreal ratio, const WorldMapping& mapping,
                                  Color ink) const {
    const QRect box = textBox(mapping, ratio);
    const QFont font = m_area.font();
    const QFontMetricsF metrics = metricsOn(font, ratio);
    QImage image(box.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(White.toRgb());
    {
        QPainter text(&image);
        text.setFont(font);
        text.setPen(ink.toQColor());
        qreal baseline = Padding + metrics.ascent();
        for (const QString& line : m_shading->text) {
            text.drawText(QPointF(Padding, baseline), line);
            baseline += metrics.height();
        }
    }
    image.setDevicePixelRatio(1);
    painter.drawImage(box.topLeft(), image);
}
