#include "window/graph/crosshair.h"

#include "runtime/picturebox.h"

#include <algorithm>
#include <cmath>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// In logical pixels: the arms leave the pixel read and a ring around it free, so it shows.
constexpr int ArmGap = 2;
constexpr int ArmEnd = 12;

} // namespace

Crosshair::Crosshair(PictureBox& area)
    : m_area(area) {
    area.addLayer(*this);
    area.installEventFilter(this);
}

Crosshair::~Crosshair() {
    m_area.removeLayer(*this);
}

std::optional<QPoint> Crosshair::pixel() const {
    return m_shown ? m_place : std::nullopt;
}

// Each pixel of the arms is the picture's own pixel inverted, so the crosshair shows over the
// white, the axes and the lines alike.
void Crosshair::paint(QPainter& painter, const QImage& picture, const WorldMapping&) const {
    const std::optional<QPoint> at = pixel();
    if (!at)
        return;
    const int ratio = std::max(1, int(std::lround(picture.devicePixelRatio())));
    const QRect area(QPoint(0, 0), m_area.areaSize());
    for (int distance = ArmGap * ratio; distance <= ArmEnd * ratio; ++distance)
        for (const QPoint arm : {QPoint(distance, 0), QPoint(-distance, 0), QPoint(0, distance),
                                 QPoint(0, -distance)}) {
            const QPoint point = *at + arm;
            if (area.contains(point) && picture.rect().contains(point))
                painter.fillRect(QRect(point, QSize(1, 1)),
                                 QColor::fromRgb(~picture.pixel(point) | 0xFF000000));
        }
}

bool Crosshair::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_area)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        show();
        break;
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return m_shown && handleKey(key->key(), key->modifiers());
    }
    case QEvent::MouseButtonPress: {
        // A click puts the crosshair where it was made, as it gives the area the focus.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // The pixel the pointer reads there, counted as the area counts it: from the place in
            // the window, which keeps the fraction of a logical pixel that position() rounds off.
            const QPointF device = m_area.mapFrom(m_area.window(), press->scenePosition()) *
                                   m_area.devicePixelRatioF();
            m_place = QPoint(WorldMapping::nearestPixel(std::max(0.0, device.x())),
                             WorldMapping::nearestPixel(std::max(0.0, device.y())));
            if (m_shown)
                moveTo(*m_place);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool Crosshair::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl and Alt combinations are shortcuts (Ctrl+C copies the picture), not moves.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int step = modifiers & Qt::ShiftModifier ? ShiftStep : Step;
    QPoint place = *m_place;
    switch (key) {
    case Qt::Key_Left:
        place.rx() -= step;
        break;
    case Qt::Key_Right:
        place.rx() += step;
        break;
    case Qt::Key_Up:
        place.ry() -= step;
        break;
    case Qt::Key_Down:
        place.ry() += step;
        break;
    case Qt::Key_Home:
        place.setX(0);
        break;
    case Qt::Key_End:
        place.setX(m_area.areaSize().width() - 1);
        break;
    default:
        return false;
    }
    moveTo(place);
    return true;
}

// Where the axes cross if they are on the area, else its middle.
QPoint Crosshair::startingPixel() const {
    const QSize area = m_area.areaSize();
    if (m_area.isReadable())
        if (const std::optional<QPoint> origin = m_area.pixelOf(0, 0))
            return *origin;
    return {area.width() / 2, area.height() / 2};
}

void Crosshair::show() {
    m_shown = true;
    moveTo(m_place.value_or(startingPixel()));
}

void Crosshair::hide() {
    if (!m_shown)
        return;
    m_shown = false;
    m_area.layerChanged();
    emit moved(std::nullopt);
}

void Crosshair::moveTo(QPoint pixel) {
    const QSize area = m_area.areaSize();
    m_place = QPoint(std::clamp(pixel.x(), 0, area.width() - 1),
                     std::clamp(pixel.y(), 0, area.height() - 1));
    m_area.layerChanged();
    emit moved(m_place);
}
