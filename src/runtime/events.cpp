#include "runtime/events.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Reading the clock costs more than a whole point of a drawing, so it is read only every few
// calls; even the slowest element (a printed label) keeps a slice well under a display frame.
constexpr int CallsBetweenClockReads = 32;
constexpr qint64 SliceNanoseconds = 1'000'000;

int callsUntilClockRead = 0;

QElapsedTimer& sliceTimer() {
    static QElapsedTimer timer;
    return timer;
}

std::function<void()>& endHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

namespace {

// The DoEvents calls on the stack; all but the newest are inside the event loop.
int activeCalls = 0;

struct ActiveCall {
    ActiveCall() { ++activeCalls; }
    ~ActiveCall() { --activeCalls; }
    ActiveCall(const ActiveCall&) = delete;
    ActiveCall& operator=(const ActiveCall&) = delete;
};

} // namespace

void DoEvents() {
    // Each nested drawing costs a few kilobytes of stack (twice that under AddressSanitizer), and
    // a pupil can click faster than long drawings end: at the bound a further click waits in the
    // queue until the innermost drawing returns.
    if (activeCalls >= MostNestedEventLoops)
        return;
    const ActiveCall active;
    if (--callsUntilClockRead > 0)
        return;
    callsUntilClockRead = CallsBetweenClockReads;
    QElapsedTimer& timer = sliceTimer();
    if (timer.isValid() && timer.nsecsElapsed() < SliceNanoseconds)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    timer.start();
}

void End() {
    if (const auto& handler = endHandler()) {
        handler();
        return;
    }
    // Widgets may be in the middle of a nested drawing: nothing is destroyed, the process just
    // ends.
    std::fflush(nullptr);
    std::_Exit(0);
}

void setEndHandler(std::function<void()> handler) {
    endHandler() = std::move(handler);
}
