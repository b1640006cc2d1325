#pragma once
// What the browser build's standard library (libc++ 13) names differently or
// lacks, in one place. Elsewhere the standard's own names are used.

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
// libc++ 13 still keeps coroutines under std::experimental (clang 14 accepts both).
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace compat {

// The shortest %g text (1 to 9 digits) that reads back as `f`, written from
// `first`; returns its end, or null when it does not fit.
inline char* printfShortestFloat(char* first, char* last, float f) {
    for (int digits = 1; digits <= 9; ++digits) {
        const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", digits, static_cast<double>(f));
        if (n < 0 || n >= last - first) return nullptr;
        if (std::strtof(first, nullptr) == f) return first + n;
    }
    return nullptr;
}

// The shortest text that reads back as `f` (std::to_chars), written from
// `first`; returns its end, or null when it does not fit. libc++ 13 has no
// floating-point to_chars, so there the shortest %g that reads back is used.
inline char* shortestFloat(char* first, char* last, float f) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    return printfShortestFloat(first, last, f);
#else
    auto [end, ec] = std::to_chars(first, last, f);
    return ec == std::errc() ? end : nullptr;
#endif
}

}  // namespace compat
