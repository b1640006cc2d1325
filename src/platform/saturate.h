#pragma once
#include <climits>
#include <cstdint>

// Integer arithmetic that stops at the limits of int instead of wrapping:
// gold, charges, scores and levels never turn negative by adding to them.
inline int clampToInt(int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
inline int addSaturating(int a, int b) { return clampToInt(static_cast<int64_t>(a) + b); }
inline int mulSaturating(int a, int b) { return clampToInt(static_cast<int64_t>(a) * b); }
