/*
 * Evaluates sine, exponential and logarithm by reducing the argument to a small range where a
 * short series converges, then undoing the reduction. The remaining functions build on these, and
 * the generator's floating-point draws each consume one step of its 64-bit state.
 */
#include "synth_math.h"

#include <cmath>

namespace sfx::math {

double sinTurns(double turns) {
    // Fold into a quarter wave, then a Taylor series up to x^15.
    double r = turns - std::floor(turns);
    if (r >= 0.5) r -= 1.0;
    // Mirrors around the quarter turn: 0.4 becomes 0.1, which has the same sine.
    if (r > 0.25) r = 0.5 - r;
    else if (r < -0.25) r = -0.5 - r;
    const double x = 2.0 * kPi * r;
    const double x2 = x * x;
    double s = 1.0;
    for (int n = 14; n >= 2; n -= 2) s = 1.0 - s * x2 / (n * (n + 1));
    return x * s;
}

double cosTurns(double turns) { return sinTurns(turns + 0.25); }

double tanTurns(double turns) { return sinTurns(turns) / cosTurns(turns); }

double exp(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    // For x = 1, k is 1 and r about 0.307; ldexp then doubles the series result.
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2; // |r| <= ln2 / 2
    double s = 1.0;
    for (int n = 13; n >= 1; --n) s = 1.0 + s * r / n;
    return std::ldexp(s, static_cast<int>(k));
}

double log(double x) {
    if (x <= 0.0) return -745.0;
    int e = 0;
    const double m = std::frexp(x, &e); // [0.5, 1)
    const double z = (m - 1.0) / (m + 1.0);
    const double z2 = z * z;
    double term = z;
    double sum = 0.0;
    for (int n = 0; n < 16; ++n) {
        sum += term / (2 * n + 1);
        term *= z2;
    }
    return 2.0 * sum + e * kLn2;
}

double pow2(double x) { return exp(x * kLn2); }

double tanh(double x) {
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    const double e = exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Xorshift can never leave an all-zero state.
    if (state_ == 0) state_ = 1;
    for (int i = 0; i < 4; ++i) next();
}

std::uint64_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
}

// Keeps 53 bits, which a double holds exactly, so the result cannot round up to 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::bipolar() { return 2.0 * uniform() - 1.0; }

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

} // namespace sfx::math
