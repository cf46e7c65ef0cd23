#include "runtime/events.h"

#include "runtime/leakcheck.h"
#include "runtime/steadyclock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>

namespace {

// Reading the clock costs as much as drawing a point, so it is read only every few calls, as many
// as fit in about a tenth of a slice: a point reads it every 256 calls, a printed label every few.
// The count adapts from the time between reads, and a nested drawing starts counting afresh.
constexpr qint64 SliceNanoseconds = 1'000'000;
constexpr qint64 NanosecondsBetweenClockReads = SliceNanoseconds / 10;
// Bounds how long a sudden switch to slower elements can go unseen: 256 labels are a few ms.
constexpr int MostCallsBetweenClockReads = 256;

int callsBetweenClockReads = 1;
int callsUntilClockRead = 0;
// What callsUntilClockRead counted down from: the calls made by the time it reaches 0.
int callsCountedDown = 0;
qint64 lastClockRead = 0;
qint64 sliceStart = 0;

std::function<void()>& endHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

namespace {

int eventLoopDepth = 0;

// Counts a DoEvents call for as long as it is inside the event loop.
struct InsideEventLoop {
    InsideEventLoop() { ++eventLoopDepth; }
    ~InsideEventLoop() { --eventLoopDepth; }
    InsideEventLoop(const InsideEventLoop&) = delete;
    InsideEventLoop& operator=(const InsideEventLoop&) = delete;
};

} // namespace

int EventLoopDepth() {
    return eventLoopDepth;
}

namespace {

int runningDrawings = 0;
// Drawings at this nesting level and outside it were asked to stop; 0 when none were.
int stoppingFrom = 0;
// The innermost running drawing's announced loop: its passes, and the DoEvents calls made since it
// started, counted at each clock read so that the call itself stays as cheap as it was (a few
// hundred calls of a loop that just began may be counted to it). passesBefore holds what the
// drawing's earlier loops counted, so that the drawing's own total is exact at every clock read.
std::uint64_t loopPasses = 0;
std::uint64_t passesDone = 0;
std::uint64_t passesBefore = 0;
int eventsHeldBack = 0;
qint64 nanosecondsInEvents = 0;
// The innermost counted drawing's watch, if it has one.
const PassWatch* passWatch = nullptr;

bool stopAsked() {
    return runningDrawings > 0 && runningDrawings <= stoppingFrom;
}

// A watched drawing reads the clock on every call, so that its watch sees every count.
void countEveryCall() {
    callsUntilClockRead = callsCountedDown = 1;
}

} // namespace

void DoEvents() {
    if (--callsUntilClockRead > 0)
        return;
    passesDone += std::uint64_t(callsCountedDown);
    if (passWatch) {
        countEveryCall();
        (*passWatch)(passesBefore + passesDone);
        // What the watch ran nested has counted on the same calls.
        countEveryCall();
        if (eventsHeldBack > 0)
            return;
        // A stop asked for inside a drawing the watch ran ends this one too.
        if (stopAsked())
            throw DrawingStopped();
    }
    const qint64 now = SteadyNanoseconds();
    const qint64 sinceRead = now - lastClockRead;
    lastClockRead = now;
    if (sinceRead < NanosecondsBetweenClockReads / 2)
        callsBetweenClockReads = std::min(2 * callsBetweenClockReads, MostCallsBetweenClockReads);
    else if (sinceRead > 2 * NanosecondsBetweenClockReads)
        callsBetweenClockReads = std::max(callsBetweenClockReads / 2, 1);
    if (!passWatch)
        callsUntilClockRead = callsCountedDown = callsBetweenClockReads;
    if (now - sliceStart < SliceNanoseconds || eventsHeldBack > 0)
        return;
    // A click handled here may run a drawing of its own, whose elements may cost quite
    // differently: it starts from one call per read, and this loop's count comes back after.
    const int callerCallsBetweenReads = callsBetweenClockReads;
    callsBetweenClockReads = 1;
    countEveryCall();
    {
        const InsideEventLoop inside;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const qint64 after = SteadyNanoseconds();
    nanosecondsInEvents += after - now;
    callsBetweenClockReads = callerCallsBetweenReads;
    if (passWatch)
        countEveryCall();
    else
        callsUntilClockRead = callsCountedDown = callerCallsBetweenReads;
    sliceStart = lastClockRead = after;
    // A stop can only be asked for by an event, so only here can it have come.
    if (stopAsked())
        throw DrawingStopped();
}

void DoEventsAfter(std::uint64_t passes) {
    // DoEvents counts its own call as one pass when it reads the clock.
    passesDone += passes - 1;
    DoEvents();
}

void End() {
    if (const auto& handler = endHandler()) {
        handler();
        return;
    }
    // Widgets may be in the middle of a nested drawing: nothing is destroyed, the process just
    // ends. Everything still in use is reachable from here, so a leak check sees only real leaks.
    std::fflush(nullptr);
    CheckLeaksBeforeLeaving();
    std::_Exit(0);
}

void setEndHandler(std::function<void()> handler) {
    endHandler() = std::move(handler);
}

CountedDrawing::CountedDrawing(PassWatch watch)
    : m_watch(std::move(watch))
    , m_outerWatch(passWatch)
    , m_outerPasses(loopPasses)
    , m_outerDone(passesDone)
    , m_outerBefore(passesBefore) {
    loopPasses = passesDone = passesBefore = 0;
    passWatch = m_watch ? &m_watch : nullptr;
    // Its first call counts from here, not from what the calls before it left over.
    countEveryCall();
}

CountedDrawing::~CountedDrawing() {
    loopPasses = m_outerPasses;
    passesDone = m_outerDone;
    passesBefore = m_outerBefore;
    passWatch = m_outerWatch;
}

std::int64_t EventNanoseconds() {
    return nanosecondsInEvents;
}

std::uint64_t DrawingPasses() {
    return passesBefore + passesDone;
}

RunningDrawing::RunningDrawing(PassWatch watch)
    : m_counted(std::move(watch)) {
    if (runningDrawings++ == 0)
        emit DrawingActivity::instance().started();
}

RunningDrawing::~RunningDrawing() {
    --runningDrawings;
    // A drawing started from here on, at this level, was not running when the stop was asked for.
    stoppingFrom = std::min(stoppingFrom, runningDrawings);
    if (runningDrawings == 0)
        emit DrawingActivity::instance().finished();
}

EventsHeldBack::EventsHeldBack()
    : m_passes(loopPasses)
    , m_done(passesDone)
    , m_before(passesBefore) {
    ++eventsHeldBack;
}

EventsHeldBack::~EventsHeldBack() {
    --eventsHeldBack;
    loopPasses = m_passes;
    passesDone = m_done;
    passesBefore = m_before;
}

int RunningDrawings() {
    return runningDrawings;
}

// A plain call rather than a guard around the loop: a destructor there would keep the loop's
// counter out of its register and cost a third of the time of a point.
void AnnounceLoop(std::uint64_t passes) {
    loopPasses = passes;
    passesBefore += passesDone;
    passesDone = 0;
}

double InnermostLoopProgress() {
    if (loopPasses == 0)
        return 0.0;
    return std::min(1.0, double(passesDone) / double(loopPasses));
}

void StopRunningDrawings() {
    stoppingFrom = runningDrawings;
}

bool StopAsked() {
    return stopAsked();
}

DrawingActivity& DrawingActivity::instance() {
    static DrawingActivity activity;
    return activity;
}
