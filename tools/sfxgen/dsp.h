#pragma once

#include <cstddef>
#include <vector>

// Oscillators, filters, envelopes and buffer helpers shared by all recipes.
namespace sfx {

constexpr int kSampleRate = 22050;

using Buffer = std::vector<double>;

std::size_t toSamples(double seconds);
double timeAt(std::size_t index);
Buffer silence(double seconds);
double midiToHz(double note);
double semitones(double st); // frequency ratio
double smoothstep(double x); // clamped to [0, 1]

// Phase accumulator in cycles; dt is the last step, for the BLEP oscillators.
struct Phasor {
    double phase = 0.0;
    double dt = 0.0;
    double tick(double hz);
};

double sineWave(double phase);
double triangleWave(double phase);
double sawWave(double phase, double dt);                 // band-limited
double pulseWave(double phase, double dt, double duty);  // band-limited, no DC

// Zero-delay state-variable filter; safe to sweep every sample.
class Svf {
public:
    struct Out {
        double low;
        double band;
        double high;
    };
    void set(double hz, double q);
    Out process(double x);

private:
    double k_ = 1.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

class OnePoleLowpass {
public:
    void set(double hz);
    double process(double x);

private:
    double a_ = 1.0;
    double y_ = 0.0;
};

class DcBlocker {
public:
    double process(double x);

private:
    double x1_ = 0.0;
    double y1_ = 0.0;
};

// Linear attack, exponential decay to sustain, release that lands on exact zero.
struct Adsr {
    double attack;
    double decay;
    double sustain;
    double release;
    double at(double t, double gate) const;
};

// Linear attack then exponential decay with time constant tau.
double perc(double t, double attack, double tau);

double peakOf(const Buffer& b);
void scaleToPeak(Buffer& b, double peak);
void fadeIn(Buffer& b, double seconds);
void fadeOut(Buffer& b, double seconds);
// Adds src into dst starting at sample `at`; anything past the end is dropped.
void mixInto(Buffer& dst, std::size_t at, const Buffer& src, double gain);

} // namespace sfx
