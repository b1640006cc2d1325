#pragma once

#include <cstdint>

// Math built only from + - * / floor ldexp frexp, so every platform's C
// library gives the same bits and the generated files stay byte-identical.
namespace sfx::math {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;

double sinTurns(double turns); // sin(2*pi*turns)
double cosTurns(double turns);
double tanTurns(double turns); // only for |turns| < 0.25
double exp(double x);
double log(double x);
double pow2(double x);
double tanh(double x);

// Small xorshift generator; the same seed gives the same stream everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t next();
    double uniform();                    // [0, 1)
    double bipolar();                    // [-1, 1)
    double range(double lo, double hi);  // [lo, hi)

private:
    std::uint64_t state_;
};

} // namespace sfx::math
