/*
 * Renders single notes by adding or filtering oscillators and noise sample by sample. Each
 * function sizes its own buffer, creates fresh oscillators, envelopes and filters as locals, then
 * runs one time loop, so notes share no state and calls can come in any order. Voices with a gate
 * hold until that time and then release; the struck and plucked ones have lengths of their own and
 * end in a short fade.
 */
#include "voices.h"

#include "synth_math.h"

#include <algorithm>

namespace sfx {

namespace {

// Half the sample rate is the highest frequency that can be represented; stopping at 0.47 leaves a
// margin below the point where partials fold back as false tones.
constexpr double kNyquistGuard = 0.47 * kSampleRate;

} // namespace

Buffer bell(double hz, double decay, const std::vector<Partial>& partials) {
    // The length follows the base decay alone, so a partial with a decayScale above 1 would still
    // be ringing when the closing fade cuts it.
    Buffer out = silence(decay * 5.0);
    for (std::size_t p = 0; p < partials.size(); ++p) {
        const Partial& part = partials[p];
        const double f = hz * part.ratio;
        if (f >= kNyquistGuard) continue;
        // Offset start phases so the partials don't all peak together.
        Phasor osc{0.13 * static_cast<double>(p)};
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = timeAt(i);
            out[i] += part.gain * perc(t, 0.002, decay * part.decayScale) * sineWave(osc.tick(f));
        }
    }
    fadeOut(out, 0.02);
    return out;
}

// Built on the first call and kept for the whole run, so the reference stays valid. With hz 1000
// and decay 0.5, the second row gives 2760 Hz at gain 0.45 with a decay of 0.3.
const std::vector<Partial>& glassPartials() {
    // Inharmonic ratios of a thin glass rod.
    static const std::vector<Partial> p = {{1.0, 1.0, 1.0}, {2.76, 0.45, 0.6}, {5.40, 0.22, 0.35}};
    return p;
}

const std::vector<Partial>& chimePartials() {
    static const std::vector<Partial> p = {
        {1.0, 1.0, 1.0}, {2.0, 0.35, 0.7}, {3.01, 0.15, 0.5}, {4.2, 0.12, 0.25}};
    return p;
}

Buffer brass(double hz, double gate, double vibrato) {
    const Adsr amp{0.012, 0.15, 0.75, 0.12};
    Buffer out = silence(gate + amp.release);
    Phasor a;
    Phasor b{0.37};
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        // Vibrato waits 0.12 s, then swells to full depth by 0.32 s, so the attack stays in tune.
        const double vib = vibrato * smoothstep((t - 0.12) / 0.2) * math::sinTurns(5.5 * t);
        const double f = hz * semitones(vib);
        // The saws sit 0.12 semitones apart: at 440 Hz they run near 441.5 and 438.5, beating
        // about three times a second. Tick before reading dt, which the saw needs for the current
        // frequency.
        const double pa = a.tick(f * semitones(0.06));
        const double pb = b.tick(f * semitones(-0.06));
        const double raw = 0.5 * (sawWave(pa, a.dt) + sawWave(pb, b.dt));
        // The cutoff scales with hz to keep the timbre alike across pitches; for 200 Hz it moves
        // between 500 and 1500 Hz as perc goes from 0 to 1.
        filter.set(hz * (2.5 + 5.0 * perc(t, 0.03, 0.12)), 0.9);
        out[i] = amp.at(t, gate) * filter.process(raw).low;
    }
    return out;
}

Buffer beep(double hz, double gate, double release) {
    const Adsr amp{0.004, 0.06, 0.8, release};
    Buffer out = silence(gate + release);
    Phasor osc;
    OnePoleLowpass soften;
    soften.set(2500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double p = osc.tick(hz);
        // Both waves read the same phase, so they stay locked together, and the weights add up to
        // 1.
        const double tone = 0.75 * sineWave(p) + 0.25 * soften.process(pulseWave(p, osc.dt, 0.5));
        out[i] = amp.at(timeAt(i), gate) * tone;
    }
    return out;
}

Buffer leadNote(double hz, double gate) {
    // A soft pulse for the sustain plus a marimba-like mallet on top.
    const Adsr amp{0.006, 0.12, 0.5, 0.08};
    // The mallet strike ignores the gate, so the tail is 0.4 s rather than the 0.08 s release,
    // which would chop short notes.
    Buffer out = silence(gate + 0.4);
    Phasor pulse;
    Phasor body;
    Phasor mallet;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double vib = 0.12 * smoothstep((t - 0.18) / 0.15) * math::sinTurns(5.0 * t);
        const double p = pulse.tick(hz * semitones(vib));
        filter.set(hz * (3.0 + 4.0 * perc(t, 0.005, 0.08)), 0.8);
        const double sustain = amp.at(t, gate) * filter.process(pulseWave(p, pulse.dt, 0.25)).low;
        const double strike = perc(t, 0.002, 0.16) * sineWave(body.tick(hz)) +
                              0.25 * perc(t, 0.001, 0.03) * sineWave(mallet.tick(4.0 * hz));
        out[i] = 0.4 * sustain + 0.6 * strike;
    }
    fadeOut(out, 0.05);
    return out;
}

Buffer chordPluck(double hz) {
    Buffer out = silence(0.3);
    Phasor osc;
    OnePoleLowpass soften;
    soften.set(2500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double p = osc.tick(hz);
        const double raw = triangleWave(p) + 0.3 * sawWave(p, osc.dt);
        out[i] = perc(timeAt(i), 0.003, 0.08) * soften.process(raw);
    }
    fadeOut(out, 0.03);
    return out;
}

Buffer bassNote(double hz, double gate) {
    const Adsr amp{0.004, 0.12, 0.6, 0.05};
    Buffer out = silence(gate + amp.release);
    Phasor osc;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double p = osc.tick(hz);
        filter.set(hz * (2.0 + 8.0 * perc(t, 0.002, 0.04)), 1.1);
        // The sine joins after the filter, so the fundamental keeps its weight wherever the cutoff
        // sweeps.
        const double tone = filter.process(sawWave(p, osc.dt)).low + 0.6 * sineWave(p);
        out[i] = amp.at(t, gate) * tone;
    }
    return out;
}

Buffer kickDrum() {
    Buffer out = silence(0.3);
    Phasor osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        // Pitch drops from 160 Hz at the start to about 90 Hz after 0.03 s, settling near 50.
        const double f = 50.0 + 110.0 * math::exp(-t / 0.03);
        out[i] = math::tanh(1.5 * perc(t, 0.001, 0.12) * sineWave(osc.tick(f)));
    }
    fadeOut(out, 0.03);
    return out;
}

Buffer snareDrum(std::uint64_t seed) {
    Buffer out = silence(0.22);
    math::Rng rng(seed);
    Svf filter;
    filter.set(1800.0, 0.7);
    Phasor tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        // Process once per sample and take both outputs from that step; a second call would
        // advance the filter again.
        const auto f = filter.process(rng.bipolar());
        const double noise = (f.band + 0.3 * f.high) * perc(t, 0.001, 0.05);
        out[i] = noise + 0.4 * perc(t, 0.001, 0.03) * sineWave(tone.tick(190.0));
    }
    fadeOut(out, 0.03);
    return out;
}

Buffer hiHat(std::uint64_t seed, bool open) {
    Buffer out = silence(open ? 0.14 : 0.06);
    math::Rng rng(seed);
    Svf filter;
    filter.set(7000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = perc(timeAt(i), 0.0005, open ? 0.045 : 0.015) * filter.process(rng.bipolar()).high;
    }
    fadeOut(out, 0.02);
    return out;
}

} // namespace sfx
