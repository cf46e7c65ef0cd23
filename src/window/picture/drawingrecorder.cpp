#include "window/picture/drawingrecorder.h"

DrawingRecord DrawingRecorder::stoppedNow() const {
    DrawingRecord record = m_record;
    // An outer drawing waits where the one nested in it began.
    std::uint64_t passes = DrawingPasses();
    for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
        PictureEvent& drawing = record.events[std::size_t(*open)];
        drawing.end = DrawingEnd::Stopped;
        drawing.passes = passes;
        passes = drawing.at;
    }
    return record;
}

void DrawingRecorder::started(PictureEventKind kind, const FieldTexts& fields, bool concealed) {
    PictureEvent event{.kind = kind, .fields = fields, .concealed = concealed};
    if (!m_open.empty()) {
        event.parent = m_open.back();
        event.at = DrawingPasses();
    }
    m_open.push_back(int(m_record.events.size()));
    m_record.events.push_back(std::move(event));
    emit changed();
}

void DrawingRecorder::ended(DrawingEnd end) {
    if (m_open.empty())
        return;
    PictureEvent& drawing = m_record.events[std::size_t(m_open.back())];
    m_open.pop_back();
    drawing.end = end;
    if (end == DrawingEnd::Stopped)
        drawing.passes = DrawingPasses();
    emit changed();
}

void DrawingRecorder::cleared(PictureEventKind kind) {
    if (m_open.empty()) {
        m_record.events.clear();
    } else {
        m_record.events.push_back(PictureEvent{.kind = kind,
                                               .fields = {},
                                               .concealed = false,
                                               .parent = m_open.back(),
                                               .at = DrawingPasses(),
                                               .end = DrawingEnd::Whole});
    }
    emit changed();
}

void DrawingRecorder::restart() {
    m_record.events.clear();
    m_open.clear();
    emit changed();
}

void DrawingRecorder::giveAway() {
    bool any = false;
    for (PictureEvent& event : m_record.events)
        any = std::exchange(event.concealed, false) || any;
    if (any)
        emit changed();
}
