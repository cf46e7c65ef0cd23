/*
 * Offers a menu action that removes one velocity line, and computes the drawing record that is
 * left without a given line. Each opening of the menu stores a place in device pixels; chosenLine
 * turns it into a line, first to enable the action and again when it is triggered. The class
 * changes no record itself but hands the line's values to the callback it was given.
 */
#include "window/graph/lineremoval.h"

#include "runtime/failure.h"
#include "runtime/picturebox.h"
#include "window/graph/crosshair.h"
#include "window/graph/nearestline.h"
#include "window/graph/velocitylines.h"
#include "window/picture/picturemenu.h"

#include <QAction>

namespace {

bool isOf(const PictureEvent& event, const VelocityLineValues& line) {
    if (event.kind != PictureEventKind::VelocityLine && event.kind != PictureEventKind::Erasing)
        return false;
    try {
        return ReadVelocityLine(event.fields) == line;
    } catch (const Failure&) {
        // An event whose fields cannot be read matches no line and so stays in the record.
        return false;
    }
}

} // namespace

DrawingRecord WithoutLine(const DrawingRecord& record, const VelocityLineValues& line) {
    const std::vector<PictureEvent>& events = record.events;
    // Old index to new, -1 for an event taken off. This relies on a parent standing before its
    // children: one not yet reached would look removed.
    std::vector<int> newIndex(events.size(), -1);
    DrawingRecord without;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (isOf(events[i], line))
            continue;
        PictureEvent kept = events[i];
        // Up past the drawings taken off, to where the first of them began.
        while (kept.parent >= 0 && newIndex[std::size_t(kept.parent)] < 0) {
            // If the line at index 1 began at 40 within event 0, and event 2 at 7 within the line,
            // event 2 now gets at = 40 and parent 0.
            const PictureEvent& gone = events[std::size_t(kept.parent)];
            kept.at = gone.at;
            kept.parent = gone.parent;
        }
        if (kept.parent >= 0)
            kept.parent = newIndex[std::size_t(kept.parent)];
        else
            kept.at = 0;
        newIndex[i] = int(without.events.size());
        without.events.push_back(std::move(kept));
    }
    return without;
}

LineRemoval::LineRemoval(PictureBox& area, const VelocityLines& lines, const Crosshair& crosshair,
                         PictureMenu& menu, Remove remove)
    : QObject(&menu)
    , m_area(area)
    , m_lines(lines)
    , m_crosshair(crosshair)
    , m_remove(std::move(remove))
    , m_action(new QAction(QStringLiteral("Убрать &эту линию"), this)) {
    menu.addTopSection({m_action});
    // Sets the action's state before the menu has ever opened.
    menuOpening(std::nullopt);
    connect(&menu, &PictureMenu::opening, this, &LineRemoval::menuOpening);
    connect(m_action, &QAction::triggered, this, [this] {
        if (const std::optional<VelocityLineValues> line = chosenLine())
            m_remove(*line);
    });
}

std::optional<VelocityLineValues> LineRemoval::chosenLine() const {
    if (m_place) {
        if (const std::optional<NearLine> nearest =
                NearestLine(m_lines.lines(), QPointF(*m_place), m_area.areaSize()))
            return m_lines.lines()[nearest->index].values;
    }
    // From the keyboard without the crosshair, or nowhere near a line: the line drawn last.
    if (const std::optional<VelocityLine> last = m_lines.last())
        return last->values;
    return std::nullopt;
}

void LineRemoval::menuOpening(std::optional<QPoint> pointer) {
    const qreal ratio = m_area.devicePixelRatioF();
    // Logical to device pixels: (100, 40) at a ratio of 1.5 becomes (150, 60).
    m_place = pointer ? std::optional(QPoint(int(pointer->x() * ratio), int(pointer->y() * ratio)))
                      : m_crosshair.pixel();
    const bool anyLine = chosenLine().has_value();
    m_action->setEnabled(anyLine);
    m_action->setToolTip(anyLine ? QString() : QStringLiteral("Сначала постройте график скорости"));
}
