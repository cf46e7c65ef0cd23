#include "window/graph/linewalk/linewalk.h"

#include "plotting/fieldinput.h"
#include "runtime/failure.h"
#include "runtime/picturebox.h"
#include "window/graph/crosshair.h"
#include "window/graph/linewalk/lineplaces.h"
#include "window/graph/nearestline.h"
#include "window/graph/readout/readoutspeech.h"
#include "window/graph/readout/readouttext.h"
#include "window/graph/velocitylines.h"

#include <algorithm>
#include <cmath>
#include <QKeyEvent>

namespace {

// The path's pixel nearest the crosshair: where along the line it stands now.
std::size_t nearestIndex(const std::vector<QPoint>& path, QPoint at) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        if ((path[i] - at).manhattanLength() < (path[best] - at).manhattanLength())
            best = i;
    return best;
}

// The v axis' label step as the axes drew it; one unit of v where no axes give one.
double vLabelStep(const std::optional<FieldTexts>& axes) {
    if (!axes)
        return 1;
    try {
        const Field& field = FieldOf(&FieldTexts::vStep);
        const double step = RoundToInt16(ReadNumber(*axes, field), field);
        return step != 0 ? step : 1;
    } catch (const Failure&) {
        return 1;
    }
}

} // namespace

LineWalk::LineWalk(PictureBox& area, const VelocityLines& lines, Crosshair& crosshair,
                   ReadOutSpeech& speech, Picture picture)
    : QObject(&area)
    , m_area(area)
    , m_lines(lines)
    , m_crosshair(crosshair)
    , m_speech(speech)
    , m_picture(std::move(picture)) {
    area.installEventFilter(this);
}

bool LineWalk::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_area || event->type() != QEvent::KeyPress || !m_crosshair.pixel())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier)
        return walk(key->key());
    if (modifiers == Qt::NoModifier)
        return stepByLabel(key->key());
    return false;
}

// The places come from the line's own pixels, so a line whose v0 and a are hidden gives no more
// away than its picture does; each is read as the read-out reads its pixel.
bool LineWalk::walk(int key) {
    if (key != Qt::Key_Home && key != Qt::Key_End && key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    const QSize area = m_area.areaSize();
    const QPoint at = *m_crosshair.pixel();
    const bool goingOn = m_walking && at == m_left && m_lines.contains(*m_walking);
    if (!goingOn) {
        const std::optional<NearLine> nearest = NearestLine(m_lines.lines(), QPointF(at), area);
        if (!nearest) {
            m_walking.reset();
            m_speech.tellPlace(QStringLiteral("на графике нет линии скорости"), [] {});
            return true;
        }
        m_walking = m_lines.lines()[nearest->index].values;
    }
    const LinePixels pixels = PixelsOf(*m_walking, area);
    const std::vector<LinePlace> places =
        PlacesOf(pixels, m_area.mapping(), area, m_picture.gridShown());
    if (places.empty())
        return true;
    const LinePlace* target = &places.front();
    if (key == Qt::Key_End) {
        target = &places.back();
    } else if (key == Qt::Key_Right || key == Qt::Key_Left) {
        const std::size_t here = nearestIndex(pixels.path, at);
        const bool onPath = pixels.path[here] == at;
        target = key == Qt::Key_Right ? &places.back() : &places.front();
        for (const LinePlace& place : places) {
            if (key == Qt::Key_Right && (place.index > here || (!onPath && place.index == here))) {
                target = &place;
                break;
            }
            if (key == Qt::Key_Left && (place.index < here || (!onPath && place.index == here)))
                target = &place;
        }
    }
    m_left = target->pixel;
    m_speech.tellPlace(target->name, [this] { m_crosshair.moveTo(m_left); });
    return true;
}

// From the v the read-out reads at the crosshair, so that a step from a label's pixel reaches the
// next label's.
bool LineWalk::stepByLabel(int key) {
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    const WorldMapping& mapping = m_area.mapping();
    const QPoint at = *m_crosshair.pixel();
    if (!m_area.isReadable())
        return true;
    const double step = vLabelStep(m_picture.axes());
    const double v =
        roundestInPixel(mapping, Qt::Vertical, at.y(), readingDecimals(mapping.worldPerPixelY()));
    const double row = mapping.pixelY(key == Qt::Key_PageUp ? v + step : v - step);
    const double inside = std::clamp(row, -0.5, m_area.areaSize().height() - 0.5);
    m_crosshair.moveTo(
        QPoint(at.x(), std::isfinite(inside) ? WorldMapping::nearestPixel(inside) : at.y()));
    return true;
}
