// The AddressSanitizer settings the tests, the fuzz targets and the soak run carry themselves, so
// that they hold however these are started; ASAN_OPTIONS given from outside still override them.
#include "runtime/sanitizers.h"

#ifdef VELOCITY_ASAN
// Freed memory waits in a quarantine so that a use after free finds it poisoned. The default
// 256 MB of it made up most of these programs' resident memory and hid any growth of their own.
// 4 MB still holds far more than one fuzz input or one click frees; the soak run's resident
// memory grows with the quarantine's size (by about 7 MB over 100,000 clicks with 4 MB, 9.5 MB
// with 8, 13 MB with 16), and its bound is 10 MB.
extern "C" __attribute__((used, visibility("default"), no_sanitize_address)) const char*
__asan_default_options() {
    return "quarantine_size_mb=4";
}
#endif
