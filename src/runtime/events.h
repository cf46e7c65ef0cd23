// Handing control to the event loop from inside a drawing, how far the running drawings have got,
// stopping them, and ending the program.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <QObject>

// Lets pending events (clicks, repaints) run, nested in the caller. Cheap when called often:
// the event loop is entered at most about once a millisecond, however often this is called.
// Each call is one pass of the innermost announced loop. Throws DrawingStopped when the running
// drawings were asked to stop while the events ran and the caller is one of them.
void DoEvents();

// DoEvents for a drawing whose one element stands for many passes of its announced loop (at
// least 1): the passes count towards its progress, the call is one DoEvents.
void DoEventsAfter(std::uint64_t passes);

// Ends the program at once with exit status 0, also from deep inside a nested drawing,
// without tearing down widgets. Returns only when a test has replaced the handler.
void End();

// For tests: what End does instead of ending the process; an empty handler restores the default.
void setEndHandler(std::function<void()> handler);

// How many DoEvents calls are inside the event loop right now: how deeply nested in running
// drawings an event handled now is.
int EventLoopDepth();

// Called by every DoEvents of one drawing (not of the drawings nested in it) with the passes that
// drawing has made so far, before any event runs. It may draw, run drawings nested in this one, or
// throw DrawingStopped to end this one there: how a recorded picture is drawn again.
using PassWatch = std::function<void(std::uint64_t passes)>;

// One drawing's own count of passes, all its loops together, from its start until it returns.
// Drawings nest as their clicks do; each has its own count and its own announced loop. With a
// watch, every DoEvents of this drawing counts exactly (as it does wherever an event runs).
class CountedDrawing {
public:
    explicit CountedDrawing(PassWatch watch = {});
    ~CountedDrawing();
    CountedDrawing(const CountedDrawing&) = delete;
    CountedDrawing& operator=(const CountedDrawing&) = delete;

private:
    PassWatch m_watch;
    const PassWatch* m_outerWatch;
    std::uint64_t m_outerPasses;
    std::uint64_t m_outerDone;
    std::uint64_t m_outerBefore;
};

// The passes the innermost counted drawing has made since it started: exact inside an event that
// DoEvents runs, which is where a click nested in that drawing happens, and at every DoEvents of a
// watched drawing. 0 while none runs.
std::uint64_t DrawingPasses();

// Nanoseconds spent so far handing control to the event loop from DoEvents, nested drawings
// included: what of a drawing's time was not its own.
std::int64_t EventNanoseconds();

// One drawing running, from its click until it returns: the unit that progress is shown for and
// that a stop ends.
class RunningDrawing {
public:
    explicit RunningDrawing(PassWatch watch = {});
    ~RunningDrawing();
    RunningDrawing(const RunningDrawing&) = delete;
    RunningDrawing& operator=(const RunningDrawing&) = delete;

private:
    CountedDrawing m_counted;
};

// While one exists, DoEvents hands nothing to the event loop (no click, repaint or stop can come)
// and the running drawings' progress is left as it was: for drawing the picture again off screen,
// all at once, from what was drawn before.
class EventsHeldBack {
public:
    EventsHeldBack();
    ~EventsHeldBack();
    EventsHeldBack(const EventsHeldBack&) = delete;
    EventsHeldBack& operator=(const EventsHeldBack&) = delete;

private:
    std::uint64_t m_passes;
    std::uint64_t m_done;
    std::uint64_t m_before;
};

// How many drawings are running now, nested ones included.
int RunningDrawings();

// Before the first pass of a counted loop of the innermost running drawing: its passes, each of
// them a DoEvents call. Holds until that drawing's next loop, or its end.
void AnnounceLoop(std::uint64_t passes);

// How far the innermost announced loop has got, from 0 to 1; 0 when none runs.
double InnermostLoopProgress();

// What DoEvents throws in a drawing that was asked to stop: not a failure, nothing to report.
class DrawingStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the drawing was stopped"; }
};

// Asks every drawing running now to stop, innermost first, each as control comes back to it;
// a drawing started after this runs normally.
void StopRunningDrawings();
// Whether the innermost drawing running now has been asked to stop and has yet to return.
bool StopAsked();

// Tells when a drawing starts while none runs, and when the last running one returns.
class DrawingActivity : public QObject {
    Q_OBJECT
public:
    static DrawingActivity& instance();
signals:
    void started();
    void finished();
};
