#include "runtime/picturebox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <QPainter>
#include <QPaintEvent>

namespace {

constexpr int FrameMilliseconds = 16;
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
// Keeps pixel coordinates finite for clipping. Clamping a slanted line's end bends the line, so
// the bound lies beyond anything but an infinite end or a world window far narrower than a float.
constexpr double FarAway = 1e300;

// Liang-Barsky clipping of a segment to [left, right] x [top, bottom]; false when nothing is left.
// A clipped end lies exactly on its edge and its other coordinate is worked out from the nearer
// end: interpolating from an end 1e20 pixels away would lose every digit that matters here.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
    struct Cut {
        double at; // 0 at the start, 1 at the end
        bool onX;  // clipped to a left or right edge
        double edge;
    };
    // Decided exactly first: the ratios below can round to 0 or 1 when one end lies far beyond
    // the other, letting a segment wholly beyond one edge through.
    if ((x0 < left && x1 < left) || (x0 > right && x1 > right) || (y0 < top && y1 < top) ||
        (y0 > bottom && y1 > bottom))
        return false;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    Cut enter{0.0, false, 0.0};
    Cut leave{1.0, false, 0.0};
    const auto clipEdge = [&](double p, double q, bool onX, double edge) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > leave.at)
                return false;
            if (r > enter.at)
                enter = {r, onX, edge};
        } else {
            if (r < enter.at)
                return false;
            if (r < leave.at)
                leave = {r, onX, edge};
        }
        return true;
    };
    if (!clipEdge(-dx, x0 - left, true, left) || !clipEdge(dx, right - x0, true, right) ||
        !clipEdge(-dy, y0 - top, false, top) || !clipEdge(dy, bottom - y0, false, bottom))
        return false;
    const double startX = x0;
    const double startY = y0;
    const double endX = x1;
    const double endY = y1;
    const auto moveTo = [&](const Cut& cut, double& x, double& y) {
        const auto along = [&cut](double start, double end, double delta) {
            return cut.at <= 0.5 ? start + cut.at * delta : end - (1.0 - cut.at) * delta;
        };
        x = cut.onX ? cut.edge : along(startX, endX, dx);
        y = cut.onX ? along(startY, endY, dy) : cut.edge;
    };
    if (enter.at > 0.0)
        moveTo(enter, x0, y0);
    if (leave.at < 1.0)
        moveTo(leave, x1, y1);
    return true;
}

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setTimerType(Qt::PreciseTimer);
    m_repaintTimer.setInterval(FrameMilliseconds);
    connect(&m_repaintTimer, &QTimer::timeout, this, &PictureBox::flushDirty);
    ensureBacking();
}

void PictureBox::setBackColor(Color color) {
    m_backColor = color;
}

std::optional<QPoint> PictureBox::pixelOf(double x, double y) const {
    const double px = (x - m_worldX1) * m_scaleX;
    const double py = (y - m_worldY1) * m_scaleY;
    if (!isInside(px, py))
        return std::nullopt;
    return QPoint(int(px + 0.5), int(py + 0.5));
}

void PictureBox::Scale(double x1, double y1, double x2, double y2) {
    m_scaled = true;
    m_worldX1 = x1;
    m_worldY1 = y1;
    m_worldX2 = x2;
    m_worldY2 = y2;
    ensureBacking();
    updateMapping();
}

void PictureBox::updateMapping() {
    if (!m_scaled) {
        m_scaleX = m_scaleY = 1.0;
        return;
    }
    const double width = m_worldX2 - m_worldX1;
    const double height = m_worldY2 - m_worldY1;
    m_scaleX = (m_areaWidth - 1) / width;
    m_scaleY = (m_areaHeight - 1) / height;
    // A finite extent implies finite edges; an empty one, or one so small that the scale
    // overflows, maps nothing anywhere.
    if (!std::isfinite(width) || !std::isfinite(height) || width == 0.0 || height == 0.0 ||
        !std::isfinite(m_scaleX) || !std::isfinite(m_scaleY))
        m_scaleX = m_scaleY = NotANumber;
}

void PictureBox::PSet(float x, float y, Color color) {
    m_currentX = (double(x) - m_worldX1) * m_scaleX;
    m_currentY = (double(y) - m_worldY1) * m_scaleY;
    if (!isInside(m_currentX, m_currentY))
        return;
    const int px = int(m_currentX + 0.5);
    const int py = int(m_currentY + 0.5);
    // A line of a million points spends most of its time here: with the pixels at hand and a
    // repaint already due, the point is written without a call and mostly without a store.
    if (!m_pixels || !m_repaintPending) [[unlikely]]
        return setPixelAndSchedule(px, py, color.toRgb());
    m_pixels[py * m_stride + px] = color.toRgb();
    if (px < m_dirtyLeft)
        m_dirtyLeft = px;
    if (px > m_dirtyRight)
        m_dirtyRight = px;
    if (py < m_dirtyTop)
        m_dirtyTop = py;
    if (py > m_dirtyBottom)
        m_dirtyBottom = py;
}

void PictureBox::setPixelAndSchedule(int x, int y, QRgb rgb) {
    pixelAt(x, y) = rgb;
    markDirty(x, y, x, y);
}

void PictureBox::Line(float x1, float y1, float x2, float y2, Color color) {
    const auto toPixels = [](double world, double origin, double scale) {
        return std::clamp((world - origin) * scale, -FarAway, FarAway);
    };
    double ax = toPixels(x1, m_worldX1, m_scaleX);
    double ay = toPixels(y1, m_worldY1, m_scaleY);
    double bx = toPixels(x2, m_worldX1, m_scaleX);
    double by = toPixels(y2, m_worldY1, m_scaleY);
    m_currentX = bx;
    m_currentY = by;
    if (std::isnan(ax) || std::isnan(ay) || std::isnan(bx) || std::isnan(by))
        return;
    if (!clipSegment(ax, ay, bx, by, -0.5, -0.5, m_areaWidth - 0.5, m_areaHeight - 0.5))
        return;
    // The same rounding can leave an end far beyond its edge unclipped: it is clamped in double,
    // before the conversion to int.
    const auto toIndex = [](double pixel, int size) {
        return int(std::clamp(std::floor(pixel + 0.5), 0.0, double(size - 1)));
    };
    int px = toIndex(ax, m_areaWidth);
    int py = toIndex(ay, m_areaHeight);
    const int endX = toIndex(bx, m_areaWidth);
    const int endY = toIndex(by, m_areaHeight);
    markDirty(std::min(px, endX), std::min(py, endY), std::max(px, endX), std::max(py, endY));

    const QRgb rgb = color.toRgb();
    if (py == endY) {
        std::fill(&pixelAt(std::min(px, endX), py), &pixelAt(std::max(px, endX), py) + 1, rgb);
        return;
    }
    const int dx = std::abs(endX - px);
    const int dy = -std::abs(endY - py);
    const int stepX = px < endX ? 1 : -1;
    const int stepY = py < endY ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        pixelAt(px, py) = rgb;
        if (px == endX && py == endY)
            break;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

void PictureBox::Print(const QString& text) {
    // Text runs right and down from the current point, so only points left of or above the area
    // by more than any label's size, or beyond its right or bottom edge, cannot show anything.
    constexpr double Reach = 10000.0;
    if (!(m_currentX > -Reach && m_currentX < m_areaWidth && m_currentY > -Reach &&
          m_currentY < m_areaHeight))
        return;
    QPainter& painter = textPainter();
    if (m_textColor != m_foreColor) {
        m_textColor = m_foreColor;
        painter.setPen(m_foreColor.toQColor());
    }
    const qreal ratio = m_image.devicePixelRatio();
    painter.drawText(QPointF(m_currentX / ratio, m_currentY / ratio + m_textAscent), text);
    // The text's width is not measured on this path; everything right of the point is repainted.
    const int left = int(m_currentX) - 2;
    const int top = int(m_currentY) - 2;
    markDirty(left, top, m_areaWidth - 1, top + int(std::ceil(m_textHeight * ratio)) + 4);
}

// Opening a painter and resolving its font cost more than printing a short label, so one painter
// serves every Print until the image is shown, replaced or the font changes.
QPainter& PictureBox::textPainter() {
    if (!m_textPainter) {
        m_pixels = nullptr; // the painter detaches the image if it is shared
        m_textPainter = std::make_unique<QPainter>(&m_image);
        m_textPainter->setFont(font());
        m_textPainter->setPen(m_foreColor.toQColor());
        m_textColor = m_foreColor;
        const QFontMetricsF metrics = m_textPainter->fontMetrics();
        m_textAscent = metrics.ascent();
        m_textHeight = metrics.height();
    }
    return *m_textPainter;
}

void PictureBox::endTextPainter() {
    m_textPainter.reset();
}

void PictureBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        endTextPainter();
    QWidget::changeEvent(event);
}

void PictureBox::Cls() {
    ensureBacking();
    m_image.fill(m_backColor.toRgb());
    m_pixels = nullptr;
    markDirty(0, 0, m_image.width() - 1, m_image.height() - 1);
}

void PictureBox::scheduleRepaint() {
    m_repaintPending = true;
    m_repaintTimer.start();
}

void PictureBox::flushDirty() {
    m_repaintPending = false;
    if (m_dirtyLeft > m_dirtyRight || m_dirtyTop > m_dirtyBottom)
        return;
    const qreal ratio = m_image.devicePixelRatio();
    const QRect devicePixels(QPoint(m_dirtyLeft, m_dirtyTop), QPoint(m_dirtyRight, m_dirtyBottom));
    m_dirtyLeft = m_dirtyTop = INT_MAX;
    m_dirtyRight = m_dirtyBottom = INT_MIN;
    const QRectF logical(devicePixels.x() / ratio, devicePixels.y() / ratio,
                         devicePixels.width() / ratio, devicePixels.height() / ratio);
    update(logical.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void PictureBox::paintEvent(QPaintEvent* event) {
    ++m_paintCount;
    ensureBacking();
    const qreal ratio = m_image.devicePixelRatio();
    const QRect target = event->rect();
    const QRectF source(target.x() * ratio, target.y() * ratio, target.width() * ratio,
                        target.height() * ratio);
    endTextPainter();
    QPainter painter(this);
    painter.drawImage(QRectF(target), m_image, source);
    m_pixels = nullptr; // in case the paint engine kept a shared copy
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ensureBacking();
    updateMapping();
}

// The image grows with the area (never shrinks, so nothing drawn is lost) and follows the screen's
// device pixel ratio, so the area stays crisp on a high-DPI screen.
void PictureBox::ensureBacking() {
    const qreal ratio = devicePixelRatioF();
    const int width = std::max(1, int(std::ceil(this->width() * ratio)));
    const int height = std::max(1, int(std::ceil(this->height() * ratio)));
    m_areaWidth = width;
    m_areaHeight = height;
    m_insideRight = width - 0.5;
    m_insideBottom = height - 0.5;
    if (!m_image.isNull() && m_image.devicePixelRatio() == ratio && m_image.width() >= width &&
        m_image.height() >= height)
        return;
    endTextPainter();
    QImage grown(std::max(width, m_image.width()), std::max(height, m_image.height()),
                 QImage::Format_RGB32);
    grown.fill(m_backColor.toRgb());
    grown.setDevicePixelRatio(ratio);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = grown;
    m_pixels = nullptr;
    updateMapping();
}
