#include "window/picture/pagesurface.h"

#include "plotting/operations.h"
#include "runtime/lineclip.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QPen>

namespace {

constexpr double MetresPerInch = 0.0254;
// Lighter than the axes by far on any printer, and still a line on a pale one.
constexpr Color GridGrey = Color::fromBgr(0xC0C0C0);

} // namespace

PageSurface::PageSurface(QSize area, const WorldMapping& mapping, QSize size, double dpi,
                         double cell, const Look& look)
    : m_area(area)
    , m_cellX(double(size.width()) / area.width())
    , m_cellY(double(size.height()) / area.height())
    , m_half(cell / 2)
    , m_look(look)
    , m_image(size, QImage::Format_RGB32) {
    const int dotsPerMetre = int(std::lround(dpi / MetresPerInch));
    m_image.setDotsPerMeterX(dotsPerMetre);
    m_image.setDotsPerMeterY(dotsPerMetre);
    m_image.fill(ink(m_look.backColor));
    m_bits = reinterpret_cast<QRgb*>(m_image.bits());
    m_stride = m_image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Until a drawing sets its own, the world window is the one the area holds.
    setMapping(mapping);
}

PageSurface::~PageSurface() = default;

// A pixel of the screen's area, centred at p, covers (p + 0.5) * cell - 0.5 ± cell / 2 here: the
// page's mapping is the screen's, stretched about the area's outer edges.
void PageSurface::setMapping(const WorldMapping& screen) {
    const auto screenX = [this](double page) { return (page + 0.5) / m_cellX - 0.5; };
    const auto screenY = [this](double page) { return (page + 0.5) / m_cellY - 0.5; };
    const QSize size = m_image.size();
    m_mapping = WorldMapping(screen.worldX(screenX(0)), screen.worldY(screenY(0)),
                             screen.worldX(screenX(size.width() - 1)),
                             screen.worldY(screenY(size.height() - 1)), size);
}

void PageSurface::Scale(double x1, double y1, double x2, double y2) {
    setMapping(WorldMapping(x1, y1, x2, y2, m_area));
}

Color PageSurface::forGrey(Color color, Color foreColor) {
    if (color == AxisColor || color == PlotColor || color == foreColor)
        return Black;
    if (color == GridColor)
        return GridGrey;
    const int lightness = qGray(color.toRgb());
    return Color::fromRgb(qRgb(lightness, lightness, lightness));
}

QRgb PageSurface::ink(Color color) const {
    return (m_look.grey ? forGrey(color, m_look.foreColor) : color).toRgb();
}

void PageSurface::count(std::uint64_t& done, std::uint64_t most) {
    if (++done > most)
        throw TooMuchToDraw{};
}

void PageSurface::fill(double left, double top, double right, double bottom, QRgb rgb) {
    if (!m_bits)
        return;
    const int width = m_image.width();
    const int height = m_image.height();
    // Cut in double before any conversion: NaN fails every comparison and is dropped here.
    if (!(right > 0 && left < width && bottom > 0 && top < height))
        return;
    const int x0 = int(std::ceil(std::max(left, -1.0)));
    const int x1 = std::min(width, int(std::ceil(std::min(right, double(width)))));
    const int y0 = int(std::ceil(std::max(top, -1.0)));
    const int y1 = std::min(height, int(std::ceil(std::min(bottom, double(height)))));
    for (int y = std::max(0, y0); y < y1; ++y)
        std::fill(m_bits + qsizetype(y) * m_stride + std::max(0, x0),
                  m_bits + qsizetype(y) * m_stride + x1, rgb);
}

void PageSurface::PSet(float x, float y, Color color) {
    count(m_points, MostPointsOnPage);
    m_currentX = m_mapping.pixelX(x);
    m_currentY = m_mapping.pixelY(y);
    fill(m_currentX - m_half, m_currentY - m_half, m_currentX + m_half, m_currentY + m_half,
         ink(color));
}

void PageSurface::Line(float x1, float y1, float x2, float y2, Color color) {
    count(m_lines, MostLinesOnPage);
    double ax = m_mapping.pixelX(x1), ay = m_mapping.pixelY(y1);
    double bx = m_mapping.pixelX(x2), by = m_mapping.pixelY(y2);
    m_currentX = bx;
    m_currentY = by;
    if (std::isnan(ax) || std::isnan(ay) || std::isnan(bx) || std::isnan(by))
        return;
    const QRgb rgb = ink(color);
    // Both ends included, as on screen: the squares of its end points are part of the line.
    if (ay == by || ax == bx) {
        fill(std::min(ax, bx) - m_half, std::min(ay, by) - m_half, std::max(ax, bx) + m_half,
             std::max(ay, by) + m_half, rgb);
        return;
    }
    const double reach = 2 * m_half + 1;
    if (!clipSegment(ax, ay, bx, by, -reach, -reach, m_image.width() + reach,
                     m_image.height() + reach))
        return;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    QPen pen(QColor::fromRgb(rgb), 2 * m_half, Qt::SolidLine, Qt::SquareCap);
    m_painter->setPen(pen);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    // The painter counts pixel edges, the mapping pixel centres.
    m_painter->drawLine(QPointF(ax + 0.5, ay + 0.5), QPointF(bx + 0.5, by + 0.5));
}

void PageSurface::Print(const QString& text) {
    count(m_labels, MostLabelsOnPage);
    // Text runs right and down from the current point, as on screen.
    constexpr double Reach = 10000.0;
    if (!(m_currentX > -Reach * m_cellX && m_currentX < m_image.width() &&
          m_currentY > -Reach * m_cellY && m_currentY < m_image.height()))
        return;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    if (m_ascent == 0) {
        m_painter->setFont(m_look.font);
        m_ascent = QFontMetricsF(m_look.font, &m_image).ascent();
    }
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setPen(QColor::fromRgb(ink(m_look.foreColor)));
    // The screen puts the text's corner on the corner of the current point's pixel, so here it
    // goes on the corner of that pixel's square.
    m_painter->drawText(
        QPointF(m_currentX + 0.5 - m_cellX / 2, m_currentY + 0.5 - m_cellY / 2 + m_ascent), text);
}

void PageSurface::Cls() {
    if (m_bits)
        m_image.fill(ink(m_look.backColor));
}

QImage PageSurface::takeImage() {
    m_painter.reset();
    m_bits = nullptr;
    return std::move(m_image);
}
