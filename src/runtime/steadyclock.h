// The program's one steady clock: what DoEvents slices time by and what the progress bar waits on.
#pragma once

#include <QElapsedTimer>

// Nanoseconds since the clock's first reading; it never goes back.
inline qint64 SteadyNanoseconds() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}
