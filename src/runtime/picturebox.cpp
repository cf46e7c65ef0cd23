#include "runtime/picturebox.h"

#include "runtime/events.h"
#include "runtime/lineclip.h"
#include "runtime/pointerposition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace {

constexpr int FrameMilliseconds = 16;
// Keeps pixel coordinates finite for clipping. Clamping a slanted line's end bends the line, so
// the bound lies beyond anything but an infinite end or a world window far narrower than a float.
constexpr double FarAway = 1e300;

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_repaintTimer, &QTimer::timeout, this, &PictureBox::flushDirty);
    connect(&DrawingActivity::instance(), &DrawingActivity::finished, this,
            &PictureBox::showFinishedDrawing);
    setMouseTracking(true);
    ensureBacking();
    watchParent();
}

// QWidget deletes the children only once this destructor has run, when a child that removes
// itself as a layer would call into a PictureBox that is no longer one.
PictureBox::~PictureBox() {
    while (!children().isEmpty())
        delete children().constLast();
}

void PictureBox::setBackColor(Color color) {
    m_backColor = color;
}

void PictureBox::Scale(double x1, double y1, double x2, double y2) {
    m_scaled = true;
    m_readable = true;
    m_worldX1 = x1;
    m_worldY1 = y1;
    m_worldX2 = x2;
    m_worldY2 = y2;
    ensureBacking();
    updateMapping();
}

void PictureBox::updateMapping() {
    m_mapping = m_scaled ? WorldMapping(m_worldX1, m_worldY1, m_worldX2, m_worldY2, areaSize())
                         : WorldMapping();
    reportPointer();
}

// Qt picks the widget under the pointer at whole logical pixels, rounding halves up, so at a
// device pixel ratio of 2 the last device column and row (the area's last half logical pixel)
// go to the parent. The parent is asked for its moves and those over the area are read here.
void PictureBox::watchParent() {
    if (m_watchedParent == parentWidget())
        return;
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent) {
        m_watchedParent->setMouseTracking(true);
        m_watchedParent->installEventFilter(this);
    }
}

bool PictureBox::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QWidget::event(event);
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool parentMove = watched == m_watchedParent && type == QEvent::MouseMove;
    // While the pointer stands on the last half pixel, any other widget it reaches (a field
    // takes its moves for itself) or its leaving the window ends the reading there.
    const bool elsewhere = m_pointerOverParent && watched != this && watched != m_watchedParent &&
                           watched->isWidgetType() &&
                           (type == QEvent::MouseMove || type == QEvent::Enter);
    // A plain QEvent of type Enter may be sent by anyone: only a pointer event has a place.
    if ((parentMove || elsewhere) && event->isSinglePointEvent()) {
        const auto* point = static_cast<QSinglePointEvent*>(event);
        // From the place in the window, which keeps the fraction that the screen's place may
        // lose; another window is not over the area.
        const bool sameWindow = static_cast<QWidget*>(watched)->window() == window();
        const QPointF position = mapFrom(window(), point->scenePosition());
        const bool over = sameWindow && position.x() >= 0 && position.y() >= 0 &&
                          position.x() < width() && position.y() < height();
        if (over || m_pointerOverParent) {
            setPointerOverParent(over);
            pointerMovedTo(over ? std::optional(position) : std::nullopt);
        }
    } else if (m_pointerOverParent && type == QEvent::Leave && watched == window()) {
        setPointerOverParent(false);
        pointerMovedTo(std::nullopt);
    }
    return QWidget::eventFilter(watched, event);
}

// Only while the pointer is on the last half pixel are other widgets' events looked at.
void PictureBox::setPointerOverParent(bool over) {
    if (over == m_pointerOverParent)
        return;
    m_pointerOverParent = over;
    if (over)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void PictureBox::enterEvent(QEnterEvent* event) {
    setPointerOverParent(false);
    pointerMovedTo(pointerPosition(*this, *event));
    QWidget::enterEvent(event);
}

void PictureBox::leaveEvent(QEvent* event) {
    pointerMovedTo(std::nullopt);
    QWidget::leaveEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held the pointer may move beyond the widget and still report here;
    // reportPointer finds it outside the area.
    setPointerOverParent(false);
    pointerMovedTo(pointerPosition(*this, *event));
    QWidget::mouseMoveEvent(event);
}

void PictureBox::pointerMovedTo(std::optional<QPointF> position) {
    m_pointer = position;
    reportPointer();
}

// The pointer stands on one device pixel, and what it reads is that pixel's world point.
void PictureBox::reportPointer() {
    std::optional<QPoint> pixel;
    if (m_pointer && isReadable()) {
        const qreal ratio = devicePixelRatioF();
        pixel =
            WorldMapping::pixelIndex(m_pointer->x() * ratio, m_pointer->y() * ratio, areaSize());
    }
    const QPointF world = pixel ? m_mapping.world(QPointF(*pixel)) : QPointF();
    // A window wider than half the doubles can put a pixel's world point beyond them.
    if (pixel && std::isfinite(world.x()) && std::isfinite(world.y()))
        emit pointerAt(world, QSizeF(m_mapping.worldPerPixelX(), m_mapping.worldPerPixelY()));
    else
        emit pointerNowhere();
}

void PictureBox::PSet(float x, float y, Color color) {
    m_currentX = m_mapping.pixelX(x);
    m_currentY = m_mapping.pixelY(y);
    const std::optional<QPoint> pixel =
        WorldMapping::pixelIndex(m_currentX, m_currentY, areaSize());
    if (!pixel)
        return;
    const int px = pixel->x();
    const int py = pixel->y();
    // A line of a million points spends most of its time here: with a repaint already due, the
    // point is written without a call and mostly without a store.
    if (!m_repaintPending) [[unlikely]]
        return setPixelAndSchedule(px, py, color.toRgb());
    m_image.at(px, py) = color.toRgb();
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
    m_image.at(x, y) = rgb;
    markDirty(x, y, x, y);
}

// Lines are drawn here, by Bresenham's walk after clipping in double, rather than by
// QPainter::drawLine: both end pixels are exactly those PSet would set for the same points, the
// pixels written are the same at every device pixel ratio, no end far outside the area goes
// through a float-to-int conversion (undefined when out of range), and a grid of full-height lines
// is several times faster than QPainter's general path.
void PictureBox::Line(float x1, float y1, float x2, float y2, Color color) {
    const auto near = [](double pixel) { return std::clamp(pixel, -FarAway, FarAway); };
    double ax = near(m_mapping.pixelX(x1));
    double ay = near(m_mapping.pixelY(y1));
    double bx = near(m_mapping.pixelX(x2));
    double by = near(m_mapping.pixelY(y2));
    m_currentX = bx;
    m_currentY = by;
    if (std::isnan(ax) || std::isnan(ay) || std::isnan(bx) || std::isnan(by))
        return;
    if (!clipSegment(ax, ay, bx, by, -0.5, -0.5, m_areaWidth - 0.5, m_areaHeight - 0.5))
        return;
    // Clipped ends lie from -0.5 to size - 0.5, where the far edge rounds one pixel beyond.
    // Rounding in the clipping can leave an end far beyond its edge: it is brought in in double,
    // before the conversion to int.
    const auto toIndex = [](double pixel, int size) {
        return WorldMapping::lineEndIndex(std::clamp(pixel, -0.5, size - 0.5), size);
    };
    int px = toIndex(ax, m_areaWidth);
    int py = toIndex(ay, m_areaHeight);
    const int endX = toIndex(bx, m_areaWidth);
    const int endY = toIndex(by, m_areaHeight);
    markDirty(std::min(px, endX), std::min(py, endY), std::max(px, endX), std::max(py, endY));

    const QRgb rgb = color.toRgb();
    if (py == endY) {
        std::fill(&m_image.at(std::min(px, endX), py), &m_image.at(std::max(px, endX), py) + 1,
                  rgb);
        return;
    }
    const int dx = std::abs(endX - px);
    const int dy = -std::abs(endY - py);
    const int stepX = px < endX ? 1 : -1;
    const int stepY = py < endY ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        m_image.at(px, py) = rgb;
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
        m_textPainter = std::make_unique<QPainter>(m_image.paintDevice());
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
    m_readable = false;
    reportPointer();
    ensureBacking();
    m_image.fill(m_backColor.toRgb());
    markDirty(0, 0, m_image.size().width() - 1, m_image.size().height() - 1);
}

PictureBox::Kept PictureBox::kept() const {
    return {snapshot(), m_scaled, m_readable, m_worldX1, m_worldY1, m_worldX2, m_worldY2};
}

bool PictureBox::putBack(const Kept& kept) {
    ensureBacking();
    if (kept.pixels.size() != areaSize() ||
        kept.pixels.devicePixelRatio() != m_image.devicePixelRatio())
        return false;
    endTextPainter();
    {
        QPainter painter(m_image.paintDevice());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.scale(1 / kept.pixels.devicePixelRatio(), 1 / kept.pixels.devicePixelRatio());
        QImage unscaled = kept.pixels;
        unscaled.setDevicePixelRatio(1);
        painter.drawImage(0, 0, unscaled);
    }
    m_scaled = kept.scaled;
    m_worldX1 = kept.x1;
    m_worldY1 = kept.y1;
    m_worldX2 = kept.x2;
    m_worldY2 = kept.y2;
    updateMapping();
    m_readable = kept.readable;
    reportPointer();
    markDirty(0, 0, areaSize().width() - 1, areaSize().height() - 1);
    return true;
}

// While a drawing runs, what it changed is shown once a frame; a change made outside one (a clear)
// is shown as soon as control is back in the event loop.
void PictureBox::scheduleRepaint() {
    m_repaintPending = true;
    m_repaintTimer.start(RunningDrawings() > 0 ? FrameMilliseconds : 0);
}

// The last pixels of a drawing would otherwise wait for the frame timer, up to a frame after the
// drawing is done.
void PictureBox::showFinishedDrawing() {
    if (!m_repaintPending)
        return;
    m_repaintTimer.stop();
    flushDirty();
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
    m_image.drawOnto(painter, QRectF(target), source);
    if (m_layers.empty())
        return;
    // Layers paint in device pixels, as the mapping and the image count them.
    painter.scale(1 / ratio, 1 / ratio);
    m_image.withImage([&](const QImage& picture) {
        for (const PictureLayer* layer : m_layers)
            layer->paint(painter, picture, m_mapping);
    });
}

QImage PictureBox::composedSnapshot() const {
    QImage picture = snapshot();
    const QImage drawn = picture;
    QPainter painter(&picture);
    // The painter counts device pixels, whatever ratio the snapshot carries.
    painter.scale(1 / picture.devicePixelRatio(), 1 / picture.devicePixelRatio());
    paintPictureLayers(painter, drawn, m_mapping);
    return picture;
}

void PictureBox::paintPictureLayers(QPainter& painter, const QImage& picture,
                                    const WorldMapping& mapping, bool forGrey) const {
    for (const PictureLayer* layer : m_layers) {
        if (!layer->belongsToPicture())
            continue;
        if (forGrey)
            layer->paintForGrey(painter, picture, mapping);
        else
            layer->paint(painter, picture, mapping);
    }
}

void PictureBox::paintPictureLayers(QPainter& painter, const QImage& picture,
                                    const WorldMapping& mapping, const QFont& labelFont) const {
    for (const PictureLayer* layer : m_layers)
        if (layer->belongsToPicture())
            layer->paintWithLabels(painter, picture, mapping, labelFont);
}

bool PictureBox::hasPictureLayers() const {
    return std::any_of(m_layers.begin(), m_layers.end(),
                       [](const PictureLayer* layer) { return layer->belongsToPicture(); });
}

bool PictureBox::hasPixelPictureLayers() const {
    return std::any_of(m_layers.begin(), m_layers.end(), [](const PictureLayer* layer) {
        return layer->belongsToPicture() && !layer->paintsAsShapes();
    });
}

void PictureBox::addLayer(const PictureLayer& layer) {
    m_layers.push_back(&layer);
    update();
}

void PictureBox::removeLayer(const PictureLayer& layer) {
    std::erase(m_layers, &layer);
    update();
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
    if (m_image.covers(width, height, ratio))
        return;
    endTextPainter();
    m_image.grow(width, height, ratio, m_backColor.toRgb());
    updateMapping();
}
