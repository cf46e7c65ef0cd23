// For the start-up benchmark, which starts the program as a process of its own: when the window is
// shown and first painted, and how much memory the process holds then.
#pragma once

class QWidget;

// When VELOCITY_GRAPH_REPORT_STARTUP is set, call right after window.show(): once the window has
// been painted for the first time, prints "shown <VmRSS kB> <show ns> <painted ns>" (the two
// times on std::chrono::steady_clock, which on Linux is the system-wide monotonic clock) on
// standard output and ends the program with status 0.
void reportStartupIfAsked(QWidget& window);
