/*
 * Checks a record of drawings and runs it again. The flat list of events is a tree through each
 * event's parent index; isWellFormed walks it with a stack of open drawings, and ReplayEvents,
 * which does nothing unless that check passes, runs the tree recursively. Each drawing gets a
 * watch that is told its passes so far, runs the nested events that are due and throws
 * DrawingStopped where the drawing is to end. Replay supplies the steps that put this onto a
 * surface.
 */
#include "window/picture/drawingrecord.h"

#include "runtime/failure.h"

#include <algorithm>

Operation* OperationOf(PictureEventKind kind) {
    switch (kind) {
    case PictureEventKind::Axes:
        return DrawAxes;
    case PictureEventKind::Grid:
        return DrawGrid;
    case PictureEventKind::VelocityLine:
        return PlotVelocity;
    case PictureEventKind::Erasing:
        return EraseVelocity;
    case PictureEventKind::ClearPlot:
    case PictureEventKind::ClearAll:
        break;
    }
    return nullptr;
}

// The kind is tested too, so a clear never counts as running, whatever its end holds.
bool DrawingRecord::isRunning() const {
    return std::any_of(events.begin(), events.end(), [](const PictureEvent& event) {
        return isDrawing(event.kind) && event.end == DrawingEnd::Running;
    });
}

bool DrawingRecord::isWellFormed() const {
    // The drawings open at each event, outermost first: its parent must be the innermost of them
    // once those that ended before it are taken off, and a drawing still running never ends.
    std::vector<int> open;
    // Indexed by parent + 1: slot 0 is for top-level events, slot 3 for those nested in event 2.
    std::vector<std::uint64_t> lastAt(events.size() + 1, 0);
    for (int i = 0; i < int(events.size()); ++i) {
        const PictureEvent& event = events[std::size_t(i)];
        if (int(event.kind) < 0 || event.kind > PictureEventKind::ClearAll || int(event.end) < 0 ||
            event.end > DrawingEnd::Stopped)
            return false;
        if (event.parent < -1 || event.parent >= i)
            return false;
        // With events 1 and 2 both nested in 0, reaching 2 finds 0 and 1 open: 1 is taken off, and
        // 0 stays as the parent. A parent of -1 empties the stack.
        while (!open.empty() && open.back() != event.parent) {
            if (events[std::size_t(open.back())].end == DrawingEnd::Running)
                return false;
            open.pop_back();
        }
        // The parent was not open: it had ended already, or it is a clear, which is never put
        // there.
        if (event.parent >= 0 && open.empty())
            return false;
        if (event.parent == -1 && event.at != 0)
            return false;
        std::uint64_t& siblingsAt = lastAt[std::size_t(event.parent + 1)];
        if (event.at < siblingsAt)
            return false;
        siblingsAt = event.at;
        if (event.parent >= 0) {
            const PictureEvent& parent = events[std::size_t(event.parent)];
            // A place equal to passes is allowed, since the replay's watch runs nested events
            // before it stops the drawing.
            if (parent.end == DrawingEnd::Stopped && event.at > parent.passes)
                return false;
        }
        // Clears take no level, so one may still come inside the innermost of 256 drawings.
        if (isDrawing(event.kind) && open.size() == MostOpenDrawings)
            return false;
        if (isDrawing(event.kind))
            open.push_back(i);
        else if (event.end != DrawingEnd::Whole)
            return false;
    }
    return true;
}

std::optional<FieldTexts> DrawingRecord::last(PictureEventKind kind) const {
    const auto found = std::find_if(events.rbegin(), events.rend(),
                                    [kind](const PictureEvent& e) { return e.kind == kind; });
    if (found == events.rend())
        return std::nullopt;
    return found->fields;
}

void ReplayEvents(const DrawingRecord& record, const ReplaySteps& steps) {
    if (!record.isWellFormed())
        return;
    const std::vector<PictureEvent>& events = record.events;
    // The events nested in each drawing in their order, the top-level ones first.
    std::vector<std::vector<int>> nestedIn(events.size() + 1);
    for (int i = 0; i < int(events.size()); ++i)
        nestedIn[std::size_t(events[std::size_t(i)].parent + 1)].push_back(i);
    const auto goOn = [&steps] { return !steps.goOn || steps.goOn(); };

    std::function<void(int)> replay = [&](int index) {
        const PictureEvent& event = events[std::size_t(index)];
        if (!isDrawing(event.kind)) {
            steps.clear(event);
            return;
        }
        const std::vector<int>& nested = nestedIn[std::size_t(index + 1)];
        // Shared by the watch and the loop after the drawing, so each nested event runs at most
        // once.
        std::size_t next = 0;
        // With places 3, 3 and 7, a call with 3 runs the first two and leaves the third.
        const auto runNested = [&](std::uint64_t passes) {
            while (next < nested.size() && events[std::size_t(nested[next])].at <= passes && goOn())
                replay(nested[next++]);
        };
        // A running drawing is stopped at its last nested event's place, or at the watch's first
        // call when it has none.
        std::optional<std::uint64_t> stopAt;
        if (event.end == DrawingEnd::Stopped)
            stopAt = event.passes;
        else if (event.end == DrawingEnd::Running)
            stopAt = nested.empty() ? 0 : events[std::size_t(nested.back())].at;
        steps.draw(event, [&](std::uint64_t passes) {
            runNested(passes);
            if (stopAt && passes >= *stopAt)
                throw DrawingStopped();
        });
        while (next < nested.size() && goOn())
            replay(nested[next++]);
    };
    for (const int index : nestedIn[0]) {
        if (!goOn())
            return;
        replay(index);
    }
}

void Replay(const DrawingRecord& record, Surface& pic1) {
    // Stays in scope for the whole replay, nested drawings included.
    const EventsHeldBack heldBack;
    ReplayEvents(record, {.draw =
                              [&pic1](const PictureEvent& event, PassWatch watch) {
                                  const CountedDrawing counted(std::move(watch));
                                  try {
                                      OperationOf(event.kind)(event.fields, pic1);
                                  } catch (const Failure&) {
                                      // Reported when it was drawn; what it drew up to the
                                      // failure stays, as on screen.
                                  } catch (const DrawingStopped&) {
                                  }
                              },
                          .clear = [&pic1](const PictureEvent&) { pic1.Cls(); },
                          .goOn = {}});
}
