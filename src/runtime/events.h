// Handing control to the event loop from inside a drawing, and ending the program.
#pragma once

#include <functional>

// Lets pending events (clicks, repaints) run, nested in the caller. Cheap when called often:
// the event loop is entered at most about once a millisecond, however often this is called.
void DoEvents();

// Ends the program at once with exit status 0, also from deep inside a nested drawing,
// without tearing down widgets. Returns only when a test has replaced the handler.
void End();

// For tests: what End does instead of ending the process; an empty handler restores the default.
void setEndHandler(std::function<void()> handler);

// How many DoEvents calls are inside the event loop right now: how deeply nested in running
// drawings an event handled now is.
int EventLoopDepth();
