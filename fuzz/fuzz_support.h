#pragma once
// What every fuzz target shares: quiet logs, the input as text, and a check
// that fails the run the way a sanitizer would.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Content faults are logged, which is expected here: keep standard error for
// the findings, and drop the buffered lines so they cannot pile up.
inline void quietLogs() {
    static const bool once = (Log::setQuiet(true), true);
    (void)once;
    Log::drain();
}

// A broken promise of the code under test: reported and aborted, so libFuzzer
// keeps the input like any crash.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
