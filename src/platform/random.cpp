/*
 * Holds one global generator state from which next() draws, and turns those draws into integers
 * and floats. The same seed and the same order of calls give the same values, so an added draw
 * shifts whatever follows it. Without a call to seed the state starts from fixed numbers.
 */
#include "platform/random.h"

namespace {
uint32_t gState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

// k must lie within 1 to 31, as k = 0 would shift by 32, which is undefined here.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t seed) {
    const uint64_t a = splitmix(seed), b = splitmix(seed);
    gState[0] = static_cast<uint32_t>(a);
    gState[1] = static_cast<uint32_t>(a >> 32);
    gState[2] = static_cast<uint32_t>(b);
    gState[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would yield nothing but zeros.
    if ((gState[0] | gState[1] | gState[2] | gState[3]) == 0) gState[0] = 1;
}

uint32_t Random::next() {
    const uint32_t result = rotl(gState[1] * 5, 7) * 9;
    const uint32_t t = gState[1] << 9;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = rotl(gState[3], 11);
    return result;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // With a span of 10 the limit is 4294967290, so the six highest draws are repeated.
    do r = next();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(next() / 4294967295.0); }

float Random::range(float min, float max) {
    const float v = static_cast<float>(min + (static_cast<double>(max) - min) * (next() / 4294967295.0));
    // Rounding to float may step just past an end; keep both ends inclusive and exact.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    // With min above max the ends swap roles.
    return v > min ? min : (v < max ? max : v);
}
