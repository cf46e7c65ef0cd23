/*
 * Turns reports of drawings starting, ending and being cleared into a flat list of events, with a
 * stack of the unfinished ones beside it. The stack holds indices into that list, so while a
 * drawing is open, events are appended or edited in place, not removed; restart replaces the list
 * and empties the stack together. Listeners get changed() once both agree.
 */
#include "window/picture/drawingrecorder.h"

#include "runtime/steadyclock.h"

#include <utility>

namespace {

// Started at 100 with an event count of 20 and asked at 600 with 170, this gives 500 - 150 = 350.
std::int64_t ownTimeSince(std::int64_t startedAt, std::int64_t eventsAtStart) {
    return (SteadyNanoseconds() - startedAt) - (EventNanoseconds() - eventsAtStart);
}

} // namespace

DrawingRecord DrawingRecorder::stoppedNow() const {
    DrawingRecord record = m_record;
    // An outer drawing waits where the one nested in it began.
    std::uint64_t passes = DrawingPasses();
    // Innermost first: if DrawingPasses() gives 7 and the nested drawing has at = 40, it gets 7
    // and the one around it 40.
    for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
        PictureEvent& drawing = record.events[std::size_t(open->index)];
        drawing.end = DrawingEnd::Stopped;
        drawing.passes = passes;
        passes = drawing.at;
    }
    return record;
}

void DrawingRecorder::started(PictureEventKind kind, const FieldTexts& fields, bool concealed) {
    PictureEvent event{.kind = kind, .fields = fields, .concealed = concealed};
    if (!m_open.empty()) {
        event.parent = m_open.back().index;
        event.at = DrawingPasses();
    }
    // The index is taken before the event is pushed, when the list's size is still the event's
    // future place.
    m_open.push_back({int(m_record.events.size()), SteadyNanoseconds(), EventNanoseconds()});
    m_record.events.push_back(std::move(event));
    emit changed();
}

void DrawingRecorder::ended(DrawingEnd end) {
    if (m_open.empty())
        return;
    // A copy, since a reference would dangle after pop_back.
    const Open open = m_open.back();
    m_open.pop_back();
    m_cost += ownTimeSince(open.startedAt, open.eventsAtStart);
    PictureEvent& drawing = m_record.events[std::size_t(open.index)];
    drawing.end = end;
    if (end == DrawingEnd::Stopped)
        drawing.passes = DrawingPasses();
    emit changed();
}

void DrawingRecorder::cleared(PictureEventKind kind) {
    if (m_open.empty()) {
        m_record.events.clear();
        m_cost = 0;
    } else {
        // Open drawings keep their indices because the clear is appended, already finished, and
        // gets no stack entry.
        m_record.events.push_back(PictureEvent{.kind = kind,
                                               .fields = {},
                                               .concealed = false,
                                               .parent = m_open.back().index,
                                               .at = DrawingPasses(),
                                               .end = DrawingEnd::Whole});
    }
    emit changed();
}

void DrawingRecorder::restart(const DrawingRecord& record, std::int64_t cost) {
    m_record = record;
    m_open.clear();
    m_cost = cost;
    emit changed();
}

// A drawing's own time is what it ran less its time in events, where those nested in it ran. While
// one runs nested, the event it runs in counts to the outer one too: too much, never too little.
std::int64_t DrawingRecorder::cost() const {
    std::int64_t cost = m_cost;
    for (const Open& open : m_open)
        cost += ownTimeSince(open.startedAt, open.eventsAtStart);
    return cost;
}

void DrawingRecorder::giveAway() {
    bool any = false;
    // With `any` on the left of ||, the exchange would be skipped after the first hit and later
    // events would stay concealed.
    for (PictureEvent& event : m_record.events)
        any = std::exchange(event.concealed, false) || any;
    if (any)
        emit changed();
}
