/*
 * Synthesizes four one-shot effects as plain sample buffers. The three longer ones compute
 * separate layers on a shared time axis, bring them to a common peak, add them with weights and
 * fade the tail, while the button writes its tone and click straight into the output. Each recipe
 * seeds its own generator with a constant, so the order and number of random draws is part of the
 * sound: an added or moved draw changes what follows it.
 */
#include "sounds.h"

#include "synth_math.h"
#include "voices.h"

#include <algorithm>

namespace sfx {

namespace {

// Layers are built at unit peak, then mixed with explicit weights.
Buffer normalized(Buffer b) {
    scaleToPeak(b, 1.0);
    return b;
}

} // namespace

Buffer makeFreeze() {
    // Glass sparkles over a beating high pad and a breath of icy air.
    Buffer out = silence(0.8);
    math::Rng rng(21);
    const double pitches[] = {88, 91, 93, 95, 98, 100, 103}; // E minor pentatonic, very high
    for (int i = 0; i < 16; ++i) {
        // Slots are 0.03125 s apart but the jitter reaches 0.04 s, so neighbouring bells can swap
        // order. The last one starts before 0.51 s.
        const double at = 0.5 * i / 16.0 + rng.range(0.0, 0.04);
        const double midi = pitches[rng.next() % 7];
        // Drawn into a local first because the bell call below draws too, and C++ leaves the order
        // of argument evaluation open.
        const double gain = rng.range(0.25, 0.45) * (1.0 - 0.5 * at / 0.55);
        mixInto(out, toSamples(at), bell(midiToHz(midi), rng.range(0.05, 0.09), glassPartials()), gain);
    }

    Buffer pad = silence(0.8);
    Buffer air = silence(0.8);
    Phasor a, b, c, d;
    Svf hiss;
    hiss.set(7000.0, 1.5);
    for (std::size_t i = 0; i < pad.size(); ++i) {
        const double t = timeAt(i);
        const double env = smoothstep(t / 0.06) * (1.0 - smoothstep((t - 0.1) / 0.65));
        // The detuned pairs beat at 4 Hz (1322.5 - 1318.5) and 3 Hz. Each tone needs its own
        // Phasor so that the phases can drift apart.
        pad[i] = env * (sineWave(a.tick(1318.5)) + sineWave(b.tick(1322.5)) +
                        0.6 * (sineWave(c.tick(1975.5)) + sineWave(d.tick(1972.5))));
        const double tremolo = 0.7 + 0.3 * math::sinTurns(14.0 * t);
        air[i] = smoothstep(t / 0.08) * math::exp(-t / 0.25) * tremolo * hiss.process(rng.bipolar()).band;
    }
    scaleToPeak(out, 1.0);
    mixInto(out, 0, normalized(pad), 0.25);
    mixInto(out, 0, normalized(air), 0.3);
    fadeOut(out, 0.1);
    return out;
}

Buffer makeLightning() {
    // A bright double crack, a flickering electric buzz, then rolling thunder.
    const double length = 0.8;
    Buffer crack = silence(length);
    Buffer zap = silence(length);
    Buffer rumble = silence(length);
    math::Rng rng(31);
    Svf crackFilter;
    crackFilter.set(1500.0, 0.7);
    Svf zapFilter;
    zapFilter.set(2000.0, 0.5);
    OnePoleLowpass low1, low2, roll;
    low1.set(180.0);
    low2.set(180.0);
    roll.set(6.0);
    Phasor buzz;
    double buzzHz = 120.0;
    double flicker = 1.0;
    double flickerTarget = 1.0;
    std::size_t nextJump = 0;
    for (std::size_t i = 0; i < crack.size(); ++i) {
        const double t = timeAt(i);
        const double white = rng.bipolar();

        double crackEnv = math::exp(-t / 0.015);
        // By 0.07 s the first crack has decayed to under 1% of its level, so this restart is heard
        // as a separate strike.
        if (t > 0.07) crackEnv += 0.6 * math::exp(-(t - 0.07) / 0.02);
        crack[i] = crackEnv * crackFilter.process(white).high;

        // nextJump starts at 0, so the first sample already draws a pitch. Later jumps come 20 to
        // 50 ms apart.
        if (i >= nextJump) {
            buzzHz = rng.range(90.0, 300.0);
            flickerTarget = rng.uniform() < 0.3 ? 0.15 : 1.0;
            nextJump = i + toSamples(rng.range(0.02, 0.05));
        }
        // Closes 2% of the gap per sample, a time constant of roughly 50 samples, so a jump in
        // level does not click.
        flicker += 0.02 * (flickerTarget - flicker);
        // tick has to run before sawWave, which reads the step that tick leaves in buzz.dt.
        const double p = buzz.tick(buzzHz);
        const double gritty = sawWave(p, buzz.dt) * (0.85 + 0.15 * white);
        const double zapEnv = smoothstep(t / 0.003) * (1.0 - smoothstep((t - 0.05) / 0.3));
        zap[i] = zapEnv * flicker * zapFilter.process(gritty).band;

        const double swell = 0.6 + 0.4 * std::clamp(8.0 * roll.process(rng.bipolar()), -1.0, 1.0);
        // The max holds the decay at 1 until 0.14 s, exactly when the delayed rise completes.
        const double rumbleEnv = smoothstep((t - 0.02) / 0.12) * math::exp(-std::max(0.0, t - 0.14) / 0.22);
        rumble[i] = rumbleEnv * swell * low2.process(low1.process(white));
    }
    Buffer out = silence(length);
    mixInto(out, 0, normalized(crack), 1.0);
    mixInto(out, 0, normalized(zap), 0.85);
    mixInto(out, 0, normalized(rumble), 0.9);
    fadeOut(out, 0.12);
    return out;
}

Buffer makeExplosion() {
    // Low pitch-dropping boom, a blast of darkening noise, rumble and debris.
    const double length = 0.9;
    Buffer boom = silence(length);
    Buffer blast = silence(length);
    Buffer rumble = silence(length);
    Buffer debris = silence(length);
    math::Rng rng(41);
    Phasor osc;
    Svf blastFilter;
    Svf debrisFilter;
    debrisFilter.set(2500.0, 1.5);
    OnePoleLowpass low1, low2;
    low1.set(300.0);
    low2.set(300.0);
    for (std::size_t i = 0; i < boom.size(); ++i) {
        const double t = timeAt(i);
        const double white = rng.bipolar();

        const double f = 38.0 + 72.0 * math::exp(-t / 0.12);
        // tanh flattens the loud start into a richer tone; as the envelope falls, the curve
        // becomes nearly linear and the boom turns into a plain sine.
        boom[i] = math::tanh(2.0 * perc(t, 0.002, 0.25) * sineWave(osc.tick(f)));

        blastFilter.set(200.0 + 4800.0 * math::exp(-t / 0.12), 0.8);
        blast[i] = perc(t, 0.001, 0.18) * blastFilter.process(white).low;

        rumble[i] = smoothstep(t / 0.05) * math::exp(-t / 0.35) * low2.process(low1.process(white));

        // This is a probability per sample: at 0.2 s it is about 0.0015, or some 32 pops a second
        // at 22050 Hz.
        const double chance = (t > 0.03 && t < 0.7) ? 0.004 * math::exp(-t / 0.2) : 0.0;
        // The second draw happens only when a pop fires. The filter still runs on the zeros in
        // between, which lets each single-sample pop ring.
        const double pop = rng.uniform() < chance ? rng.bipolar() : 0.0;
        debris[i] = debrisFilter.process(pop).band;
    }
    Buffer out = silence(length);
    mixInto(out, 0, normalized(boom), 1.0);
    mixInto(out, 0, normalized(blast), 0.7);
    mixInto(out, 0, normalized(rumble), 0.45);
    mixInto(out, 0, normalized(debris), 0.2);
    fadeOut(out, 0.15);
    return out;
}

Buffer makeButton() {
    // Soft pop: a sine that drops an octave in a few milliseconds.
    Buffer out = silence(0.06);
    math::Rng rng(51);
    Phasor osc;
    OnePoleLowpass soften;
    soften.set(4000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double p = osc.tick(700.0 + 700.0 * math::exp(-t / 0.008));
        // Doubling the same phase keeps the overtone locked an octave above the tone throughout
        // the pitch drop.
        const double tone = sineWave(p) + 0.15 * sineWave(2.0 * p);
        const double click = 0.2 * math::exp(-t / 0.0015) * soften.process(rng.bipolar());
        out[i] = perc(t, 0.0005, 0.012) * tone + click;
    }
    return out;
}

} // namespace sfx
