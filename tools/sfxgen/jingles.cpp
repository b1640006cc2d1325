/*
 * Assembles four note-based jingles. Tables or short loops give start times and pitches; each note
 * is rendered into its own buffer and added at its sample offset, so ringing tails may overlap the
 * next note. Only the wah voice is synthesized here, and the rest come from shared voice
 * functions. Random sparkle and noise use constant seeds.
 */
#include "sounds.h"

#include "synth_math.h"
#include "voices.h"

namespace sfx {

namespace {

// Muted-trombone note: saw and square through a vocal "wah" filter.
// The last note sags a semitone and wobbles as it fades.
Buffer wahNote(double hz, double gate, bool last) {
    const Adsr amp{0.02, 0.12, 0.8, last ? 0.22 : 0.08};
    // The buffer covers the gate plus the release, so the envelope can finish inside it.
    Buffer out = silence(gate + amp.release);
    Phasor osc;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        // Progress over the whole note including the release, whereas t / gate passes 1 when the
        // gate ends and smoothstep then holds.
        const double u = t / (gate + amp.release);
        double bend = -0.25 * smoothstep(t / gate);
        double wah = smoothstep(t / 0.06) * (1.0 - 0.6 * smoothstep(t / gate));
        if (last) {
            const double depth = smoothstep((t - 0.08) / 0.2);
            bend = -1.0 * smoothstep(u) + 0.35 * depth * math::sinTurns(6.0 * t);
            // The quarter-turn offset puts the filter wobble ahead of the pitch wobble. At full
            // depth wah spans 0.1 to 1.0, giving cutoffs from 510 to 1950 Hz.
            wah = smoothstep(t / 0.06) * (0.55 + 0.45 * depth * math::sinTurns(6.0 * t + 0.25));
        }
        const double p = osc.tick(hz * semitones(bend));
        const double raw = sawWave(p, osc.dt) + 0.4 * pulseWave(p, osc.dt, 0.5);
        filter.set(350.0 + 1600.0 * wah, 2.0);
        out[i] = amp.at(t, gate) * filter.process(raw).low;
    }
    return out;
}

// Times are in seconds and gain is linear. The gate is the held time only, so a voice may sound
// longer than that.
struct Note {
    double at;
    double midi;
    double gate;
    double gain;
};

} // namespace

Buffer makeLose() {
    const Note notes[] = {{0.00, 62, 0.26, 1.0}, {0.32, 61, 0.26, 1.0}, {0.64, 60, 0.26, 1.0}, {0.96, 59, 0.36, 1.1}};
    // The last note ends at 0.96 + 0.36 + 0.22 = 1.54 s, just inside the buffer. Longer notes need
    // a longer buffer or mixInto cuts them off.
    Buffer out = silence(1.55);
    for (const Note& n : notes) {
        // Compares addresses, so the loop must iterate by reference, and the index must follow if
        // the table changes length.
        const bool last = &n == &notes[3];
        mixInto(out, toSamples(n.at), wahNote(midiToHz(n.midi), n.gate, last), n.gain);
    }
    return out;
}

Buffer makeWin() {
    // Quick rising arpeggio, a pickup, then a held C major chord with glitter.
    const Note melody[] = {
        {0.00, 72, 0.09, 0.8}, {0.10, 76, 0.09, 0.8}, {0.20, 79, 0.09, 0.8},
        {0.30, 84, 0.26, 1.0}, {0.62, 79, 0.10, 0.8}, {0.76, 84, 0.80, 1.0},
    };
    const Note chord[] = {{0.76, 60, 0.80, 0.45}, {0.76, 64, 0.80, 0.4}, {0.76, 67, 0.80, 0.4}, {0.76, 72, 0.80, 0.4}};
    Buffer out = silence(1.85);
    for (const Note& n : melody) {
        const double vibrato = n.gate > 0.5 ? 0.15 : 0.0;
        mixInto(out, toSamples(n.at), brass(midiToHz(n.midi), n.gate, vibrato), n.gain);
        mixInto(out, toSamples(n.at), bell(midiToHz(n.midi + 12), 0.18, chimePartials()), 0.25 * n.gain);
    }
    for (const Note& n : chord) mixInto(out, toSamples(n.at), brass(midiToHz(n.midi), n.gate, 0.08), n.gain);

    math::Rng rng(7);
    // 100 and 103 appear twice, which makes each of them twice as likely as 96 or 108.
    const double sparkle[] = {96, 100, 103, 108, 103, 100};
    for (int i = 0; i < 12; ++i) {
        const double at = rng.range(0.78, 1.45);
        const double midi = sparkle[rng.next() % 6];
        mixInto(out, toSamples(at), bell(midiToHz(midi), 0.08, glassPartials()), rng.range(0.08, 0.16));
    }
    return out;
}

Buffer makeReadyGo() {
    // "Ready... ready... go!": E5, E5, then a long E6.
    Buffer out = silence(1.3);
    mixInto(out, 0, beep(midiToHz(76), 0.12, 0.04), 0.8);
    mixInto(out, toSamples(0.40), beep(midiToHz(76), 0.12, 0.04), 0.8);
    mixInto(out, toSamples(0.80), beep(midiToHz(88), 0.36, 0.12), 1.0);
    mixInto(out, toSamples(0.80), beep(midiToHz(76), 0.36, 0.12), 0.3);
    return out;
}

Buffer makeCombo() {
    // Fast C major arpeggio of chimes with a thin sparkle of filtered noise.
    const double notes[] = {84, 88, 91, 96};
    Buffer out = silence(0.55);
    for (int i = 0; i < 4; ++i) {
        mixInto(out, toSamples(0.055 * i), bell(midiToHz(notes[i]), 0.07 + 0.015 * i, chimePartials()), 0.6 + 0.1 * i);
    }
    math::Rng rng(9);
    Svf air;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        // The band climbs from 5000 to 8000 Hz during the first 0.3 s and then stays there.
        air.set(5000.0 + 3000.0 * smoothstep(t / 0.3), 2.0);
        out[i] += 0.12 * smoothstep(t / 0.15) * math::exp(-t / 0.12) * air.process(rng.bipolar()).band;
    }
    fadeOut(out, 0.08);
    return out;
}

} // namespace sfx
