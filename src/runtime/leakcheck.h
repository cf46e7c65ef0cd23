// A leak check on demand in builds with LeakSanitizer, for ends that never reach its check at
// exit (End leaves through _Exit); in other builds it does nothing.
#pragma once

#include "runtime/sanitizers.h"

#ifdef VELOCITY_LSAN
#include <sanitizer/lsan_interface.h>
inline constexpr bool CanCheckLeaks = true;
#else
inline constexpr bool CanCheckLeaks = false;
#endif

// The check LeakSanitizer makes at exit, made now: a leak is reported on stderr and ends the
// process with LeakSanitizer's exit code. Later calls, and the check at exit, do nothing.
inline void CheckLeaksBeforeLeaving() {
#ifdef VELOCITY_LSAN
    __lsan_do_leak_check();
#endif
}
