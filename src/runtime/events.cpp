#include "runtime/events.h"

#include "runtime/leakcheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QElapsedTimer>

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
qint64 lastClockRead = 0;
qint64 sliceStart = 0;

QElapsedTimer& monotonicClock() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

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

void DoEvents() {
    if (--callsUntilClockRead > 0)
        return;
    const qint64 now = monotonicClock().nsecsElapsed();
    const qint64 sinceRead = now - lastClockRead;
    lastClockRead = now;
    if (sinceRead < NanosecondsBetweenClockReads / 2)
        callsBetweenClockReads = std::min(2 * callsBetweenClockReads, MostCallsBetweenClockReads);
    else if (sinceRead > 2 * NanosecondsBetweenClockReads)
        callsBetweenClockReads = std::max(callsBetweenClockReads / 2, 1);
    callsUntilClockRead = callsBetweenClockReads;
    if (now - sliceStart < SliceNanoseconds)
        return;
    // A click handled here may run a drawing of its own, whose elements may cost quite
    // differently: it starts from one call per read, and this loop's count comes back after.
    const int callerCallsBetweenReads = callsBetweenClockReads;
    callsBetweenClockReads = 1;
    callsUntilClockRead = 1;
    {
        const InsideEventLoop inside;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    callsBetweenClockReads = callerCallsBetweenReads;
    callsUntilClockRead = callerCallsBetweenReads;
    sliceStart = lastClockRead = monotonicClock().nsecsElapsed();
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
