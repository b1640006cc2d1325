/*
 * Basic parts for synthesising sound in double precision: time and pitch conversion, oscillators,
 * filters, envelopes and operations on whole buffers. A Phasor supplies the phase, in turns from 0
 * to 1, and the step size that the saw and pulse shapes need to soften their jumps. Filters keep
 * state between samples, so one instance serves one signal, fed in order.
 */
#include "dsp.h"

#include "synth_math.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// Rounds to the nearest sample: at 22050 Hz, 1 ms is 22.05 and becomes 22.
std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::floor(seconds * kSampleRate + 0.5));
}

double timeAt(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

Buffer silence(double seconds) { return Buffer(toSamples(seconds), 0.0); }

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880.
double midiToHz(double note) { return 440.0 * math::pow2((note - 69.0) / 12.0); }

double semitones(double st) { return math::pow2(st / 12.0); }

double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Returns the phase from before the step, so a fresh phasor starts at its initial phase. The floor
// also wraps a negative step back into 0 to 1.
double Phasor::tick(double hz) {
    const double p = phase;
    dt = hz / kSampleRate;
    phase += dt;
    phase -= std::floor(phase);
    return p;
}

double sineWave(double phase) { return math::sinTurns(phase); }

double triangleWave(double phase) { return 4.0 * std::fabs(phase - 0.5) - 1.0; }

namespace {

// Polynomial correction that rounds off a step discontinuity at phase 0.
double polyBlep(double t, double dt) {
    // Without a forward step there is no width to smooth over, and the divisions below would fail.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

// The correction runs from 0 up to 1 just before the wrap and from -1 back to 0 after it, so the
// saw crosses its jump through 0.
double sawWave(double phase, double dt) { return 2.0 * phase - 1.0 - polyBlep(phase, dt); }

double pulseWave(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    // Shifts the phase so that the falling edge at duty lands on 0, where polyBlep expects a jump.
    double fall = phase + 1.0 - duty;
    if (fall >= 1.0) fall -= 1.0;
    v += polyBlep(phase, dt) - polyBlep(fall, dt);
    // Takes out the constant offset: a duty of 0.25 averages -0.5, so the levels become 1.5 and
    // -0.5.
    return v - (2.0 * duty - 1.0);
}

void Svf::set(double hz, double q) {
    // Staying below half the sample rate keeps the tangent finite. q must not be 0.
    hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
    const double g = math::tanTurns(0.5 * hz / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Gives low-pass, band-pass and the remaining high-pass from one step. The two stored values carry
// over to the next sample, and set does not clear them.
Svf::Out Svf::process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void OnePoleLowpass::set(double hz) {
    // The lower limit keeps the coefficient above 0; at 0 the output would stop following its
    // input.
    hz = std::clamp(hz, 1.0, 0.45 * kSampleRate);
    a_ = 1.0 - math::exp(-2.0 * math::kPi * hz / kSampleRate);
}

double OnePoleLowpass::process(double x) {
    y_ += a_ * (x - y_);
    return y_;
}

double DcBlocker::process(double x) {
    // Pole at 0.995: about 18 Hz at 22050 Hz.
    const double y = x - x1_ + 0.995 * y1_;
    x1_ = x;
    y1_ = y;
    return y;
}

// gate is the time of release. The fall starts from the level held at that moment, so letting go
// early makes no jump: with an attack of 0.1 and a gate of 0.05 it starts at 0.5, and halfway
// through the release it is 0.125.
double Adsr::at(double t, double gate) const {
    auto held = [this](double s) {
        if (s < attack) return s / attack;
        return sustain + (1.0 - sustain) * math::exp(-(s - attack) / decay);
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    const double u = (t - gate) / release;
    if (u >= 1.0) return 0.0;
    return held(gate) * (1.0 - u) * (1.0 - u);
}

double perc(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return math::exp(-(t - attack) / tau);
}

double peakOf(const Buffer& b) {
    double p = 0.0;
    for (double v : b) p = std::max(p, std::fabs(v));
    return p;
}

void scaleToPeak(Buffer& b, double peak) {
    const double p = peakOf(b);
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (p <= 0.0) return;
    const double g = peak / p;
    for (double& v : b) v *= g;
}

void fadeIn(Buffer& b, double seconds) {
    // A fade longer than the buffer is cut to its length. The curve starts at 0 and would reach 1
    // at the first sample after the fade.
    const std::size_t n = std::min(b.size(), toSamples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        b[i] *= 0.5 - 0.5 * math::cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(n));
    }
}

void fadeOut(Buffer& b, double seconds) {
    // The limit also keeps b.size() - n below from wrapping.
    const std::size_t n = std::min(b.size(), toSamples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        // Last sample lands on zero.
        const double x = static_cast<double>(i) / static_cast<double>(n > 1 ? n - 1 : 1);
        b[b.size() - n + i] *= 0.5 + 0.5 * math::cosTurns(0.5 * x);
    }
}

// The target does not grow; whatever of the source lies past its end is dropped.
void mixInto(Buffer& dst, std::size_t at, const Buffer& src, double gain) {
    for (std::size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += gain * src[i];
}

} // namespace sfx
