#include "runtime/vectorpicture.h"

#include "runtime/lineclip.h"
#include "runtime/pixelruns.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// As on screen: pixel coordinates stay finite for clipping.
constexpr double FarAway = 1e300;

// The runs of pixels along each row, merged into rectangles.
std::vector<QRect> merged(std::vector<QPoint> points) {
    std::sort(points.begin(), points.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<QRect> spans;
    for (const QPoint& point : points) {
        if (!spans.empty() && spans.back().y() == point.y() &&
            spans.back().right() + 1 == point.x())
            spans.back().setRight(point.x());
        else
            spans.emplace_back(point, QSize(1, 1));
    }
    return MergedRuns(spans);
}

} // namespace

VectorPicture::VectorPicture(QSize area, const WorldMapping& mapping, Color foreColor,
                             Color backColor)
    : m_area(area)
    , m_mapping(mapping)
    , m_foreColor(foreColor)
    , m_backColor(backColor)
    , m_owner(std::size_t(std::max(0, area.width())) * std::size_t(std::max(0, area.height())),
              -1) {}

void VectorPicture::Scale(double x1, double y1, double x2, double y2) {
    m_mapping = WorldMapping(x1, y1, x2, y2, m_area);
}

void VectorPicture::addPixels(const QRect& rect, Color color) {
    if (!m_pending.empty() && color != m_pendingColor)
        closeShape();
    m_pendingColor = color;
    m_pending.push_back(rect);
    // The waiting shape is the next item.
    const int shape = int(m_items.size());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::fill_n(m_owner.begin() + qsizetype(y) * m_area.width() + rect.left(), rect.width(),
                    shape);
}

void VectorPicture::closeShape() {
    if (m_pending.empty())
        return;
    m_items.emplace_back(Shape{m_pendingColor, std::move(m_pending)});
    m_pending.clear();
}

void VectorPicture::PSet(float x, float y, Color color) {
    m_currentX = m_mapping.pixelX(x);
    m_currentY = m_mapping.pixelY(y);
    if (const auto pixel = WorldMapping::pixelIndex(m_currentX, m_currentY, m_area))
        addPixels(QRect(*pixel, QSize(1, 1)), color);
}

// The screen's pixels, clipped and walked as the screen walks them: a line along a row or a
// column is that run.
void VectorPicture::Line(float x1, float y1, float x2, float y2, Color color) {
    const auto near = [](double pixel) { return std::clamp(pixel, -FarAway, FarAway); };
    double ax = near(m_mapping.pixelX(x1)), ay = near(m_mapping.pixelY(y1));
    double bx = near(m_mapping.pixelX(x2)), by = near(m_mapping.pixelY(y2));
    m_currentX = bx;
    m_currentY = by;
    if (std::isnan(ax) || std::isnan(ay) || std::isnan(bx) || std::isnan(by))
        return;
    const int width = m_area.width(), height = m_area.height();
    if (!clipSegment(ax, ay, bx, by, -0.5, -0.5, width - 0.5, height - 0.5))
        return;
    const auto index = [](double pixel, int size) {
        return WorldMapping::lineEndIndex(std::clamp(pixel, -0.5, size - 0.5), size);
    };
    int px = index(ax, width), py = index(ay, height);
    const int endX = index(bx, width), endY = index(by, height);
    if (px == endX || py == endY) {
        addPixels(QRect(QPoint(std::min(px, endX), std::min(py, endY)),
                        QPoint(std::max(px, endX), std::max(py, endY))),
                  color);
        return;
    }
    const int stepX = px < endX ? 1 : -1, stepY = py < endY ? 1 : -1;
    const int walkX = std::abs(endX - px), walkY = -std::abs(endY - py);
    for (int error = walkX + walkY;;) {
        addPixels(QRect(px, py, 1, 1), color);
        if (px == endX && py == endY)
            break;
        const int doubled = 2 * error;
        if (doubled >= walkY) {
            error += walkY;
            px += stepX;
        }
        if (doubled <= walkX) {
            error += walkX;
            py += stepY;
        }
    }
}

void VectorPicture::Print(const QString& text) {
    if (++m_labels > MostLabels)
        throw TooMuchToDraw{};
    // As on screen: text runs right and down from the current point.
    constexpr double Reach = 10000.0;
    if (!(m_currentX > -Reach && m_currentX < m_area.width() && m_currentY > -Reach &&
          m_currentY < m_area.height()))
        return;
    closeShape();
    m_items.emplace_back(Label{QPointF(m_currentX, m_currentY), text, m_foreColor});
}

// Everything before is covered: it goes, so that a file carries only what shows.
void VectorPicture::Cls() {
    m_pending.clear();
    m_items.clear();
    std::fill(m_owner.begin(), m_owner.end(), -1);
}

// A pixel set again later belongs to the later shape alone: what lies under it (a line erased,
// a grid line crossed) is left out rather than covered, so no edge of it shows in a viewer that
// smooths edges, and the file carries only what shows.
std::vector<QRect> VectorPicture::shownRects(const std::vector<QRect>& rects, int shape) const {
    std::vector<QPoint> shown;
    for (const QRect& rect : rects)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (m_owner[std::size_t(y) * std::size_t(m_area.width()) + std::size_t(x)] == shape)
                    shown.emplace_back(x, y);
    return merged(std::move(shown));
}

void VectorPicture::paint(QPainter& painter, const QRectF& target, const Look& look) const {
    const auto ink = [&look](Color color) {
        return (look.ink ? look.ink(color) : color).toQColor();
    };
    const double cellX = target.width() / m_area.width();
    const double cellY = target.height() / m_area.height();
    const double growX = std::max(0.0, (look.leastStroke - cellX) / 2);
    const double growY = std::max(0.0, (look.leastStroke - cellY) / 2);
    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillRect(target, ink(m_backColor));
    const QFontMetricsF metrics(look.font, painter.device());
    painter.setFont(look.font);
    const auto shape = [&](const Shape& drawn, int index) {
        // Overlaps (widened points) are filled once, not cancelled.
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (const QRect& rect : shownRects(drawn.rects, index))
            path.addRect(
                QRectF(target.x() + rect.x() * cellX - growX, target.y() + rect.y() * cellY - growY,
                       rect.width() * cellX + 2 * growX, rect.height() * cellY + 2 * growY));
        painter.fillPath(path, ink(drawn.color));
    };
    const auto label = [&](const Label& drawn) {
        // The screen's corner is its pixel coordinate taken as an edge, so here too.
        const QPointF corner(target.x() + drawn.corner.x() * cellX,
                             target.y() + drawn.corner.y() * cellY);
        // One wholly outside would still be found by a search of the file's text.
        if (!QRectF(corner, QSizeF(metrics.horizontalAdvance(drawn.text), metrics.height()))
                 .intersects(target))
            return;
        painter.setPen(ink(drawn.color));
        painter.drawText(corner + QPointF(0, metrics.ascent()), drawn.text);
    };
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (const auto* drawn = std::get_if<Shape>(&m_items[i]))
            shape(*drawn, int(i));
        else
            label(std::get<Label>(m_items[i]));
    }
    if (!m_pending.empty())
        shape(Shape{m_pendingColor, m_pending}, int(m_items.size()));
    painter.restore();
}
