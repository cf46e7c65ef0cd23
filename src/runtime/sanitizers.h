// Which sanitizers this build runs under, as GCC and clang each tell it: VELOCITY_ASAN for
// AddressSanitizer, VELOCITY_LSAN for LeakSanitizer, which comes with it or alone.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELOCITY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELOCITY_ASAN 1
#endif
#endif

#if defined(VELOCITY_ASAN)
#define VELOCITY_LSAN 1
#elif defined(__has_feature)
#if __has_feature(leak_sanitizer)
#define VELOCITY_LSAN 1
#endif
#endif
