#pragma once
#include <cstdint>

// The game's one random generator (xoshiro128**), seedable so that runs repeat.
class Random {
public:
    static void seed(uint64_t seed);
    // An integer from min up to but not including maxExclusive; min when the range is empty.
    static int range(int min, int maxExclusive);
    // A float between min and max, both ends included.
    static float range(float min, float max);
    // A float between 0 and 1, both included.
    static float value();
    static uint32_t next();
};
