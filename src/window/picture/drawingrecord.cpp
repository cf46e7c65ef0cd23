#include "window/picture/drawingrecord.h"

#include "runtime/events.h"
#include "runtime/failure.h"

#include <algorithm>

void DrawAgain(const PictureDrawing& drawing, Surface& pic1) {
    switch (drawing.kind) {
    case DrawingKind::Axes:
        return DrawAxes(drawing.fields, pic1);
    case DrawingKind::Grid:
        return DrawGrid(drawing.fields, pic1);
    case DrawingKind::VelocityLine:
        return PlotVelocity(drawing.fields, pic1);
    case DrawingKind::Erasing:
        return EraseVelocity(drawing.fields, pic1);
    }
}

void DrawingRecord::started(DrawingKind kind, const FieldTexts& fields) {
    // A drawing nested in a running one draws between two of its points: no order of whole
    // drawings makes that picture again.
    if (m_open > 0)
        m_broken = true;
    ++m_open;
    m_drawings.push_back({kind, fields});
}

void DrawingRecord::ended(bool whole) {
    m_open = std::max(0, m_open - 1);
    if (!whole)
        m_broken = true;
}

void DrawingRecord::cleared() {
    m_drawings.clear();
    // What a running drawing draws after the clear is only the rest of it.
    m_broken = m_open > 0;
}

std::optional<FieldTexts> DrawingRecord::last(DrawingKind kind) const {
    const auto found = std::find_if(m_drawings.rbegin(), m_drawings.rend(),
                                    [kind](const PictureDrawing& d) { return d.kind == kind; });
    if (found == m_drawings.rend())
        return std::nullopt;
    return found->fields;
}

void Replay(const std::vector<PictureDrawing>& drawings, Surface& pic1) {
    const EventsHeldBack heldBack;
    for (const PictureDrawing& drawing : drawings) {
        try {
            DrawAgain(drawing, pic1);
        } catch (const Failure&) {
            // Reported when it was drawn; what it drew up to the failure stays, as on screen.
        }
    }
}
