// What was drawn on the picture since it was last cleared, as a plain value: every drawing with the
// texts it read, how it ended, and where inside a running drawing a nested one or a clear came.
#pragma once

#include "plotting/operations.h"
#include "runtime/events.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The commands that change the picture: the four drawings, then the two clears.
enum class PictureEventKind { Axes, Grid, VelocityLine, Erasing, ClearPlot, ClearAll };

constexpr bool isDrawing(PictureEventKind kind) {
    return kind != PictureEventKind::ClearPlot && kind != PictureEventKind::ClearAll;
}

// The one operation each kind of drawing runs; nothing for a clear.
Operation* OperationOf(PictureEventKind kind);

enum class DrawingEnd {
    Running, // not ended yet
    Whole,   // ran to its end
    Failed,  // stopped by a Failure; drawn again, it fails at the same place
    Stopped, // stopped by the user after `passes` passes
};

// One command on the picture. Events are kept in the order they began; a drawing's nested events
// (those that ran in its DoEvents) come after it, before the events that came after it ended.
struct PictureEvent {
    PictureEventKind kind = PictureEventKind::Axes;
    FieldTexts fields;      // a drawing's texts, as read at its click
    bool concealed = false; // v0 and a were hidden when the drawing began, and not shown since
    // The index of the drawing it ran nested in, -1 for none; and how many passes that drawing
    // had made then, all its loops together (not DoEvents calls, so that the place does not
    // depend on the surface's resolution).
    int parent = -1;
    std::uint64_t at = 0;
    DrawingEnd end = DrawingEnd::Running; // a drawing's; a clear's is Whole
    std::uint64_t passes = 0;             // how far a Stopped drawing got
    friend bool operator==(const PictureEvent&, const PictureEvent&) = default;
};

// How many drawings may be running at once, each nested in the one before: the window lets them
// nest no deeper, and a replay nests as deep as they did.
inline constexpr std::size_t MostOpenDrawings = 256;

struct DrawingRecord {
    std::vector<PictureEvent> events;
    friend bool operator==(const DrawingRecord&, const DrawingRecord&) = default;

    // Whether a drawing on it has yet to end.
    bool isRunning() const;
    // Whether every parent is an earlier drawing, nested places do not go back, a stopped
    // drawing's nested events come before its stop, and drawings nest at most MostOpenDrawings
    // deep: what a record read from elsewhere must be.
    bool isWellFormed() const;
    // The texts read by the last drawing of that kind on the record.
    std::optional<FieldTexts> last(PictureEventKind kind) const;
};

// How a replay runs each event; the record's order and nesting are the replay's.
struct ReplaySteps {
    // Runs drawing `event` with `watch` in its counted drawing (CountedDrawing or RunningDrawing),
    // and keeps a Failure or DrawingStopped from leaving.
    std::function<void(const PictureEvent& event, PassWatch watch)> draw;
    std::function<void(const PictureEvent& event)> clear;
    // Asked before each event: false ends the replay there.
    std::function<bool()> goOn;
};

// Runs the events of a well-formed record through `steps`: each top-level event in turn, each
// nested one from its drawing's DoEvents once that drawing's passes reach its place, each stopped
// drawing stopped at its passes. A nested event whose place a drawing never reached (on a surface
// of another resolution) runs as soon as the drawing has ended.
void ReplayEvents(const DrawingRecord& record, const ReplaySteps& steps);

// Draws the whole record onto pic1 at once, as it was drawn on the screen: no event runs meanwhile.
// On a surface of pic1's resolution the pixels are pic1's. A drawing still running on the record
// is drawn as far as its last nested event.
void Replay(const DrawingRecord& record, Surface& pic1);
