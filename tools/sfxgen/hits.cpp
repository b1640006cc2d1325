#include "sounds.h"

#include "synth_math.h"

#include <cstdint>

// Swat hits: a pitched thump for weight plus a swept noise burst for the splat.
// Variants climb in pitch so the four lanes are easy to tell apart.
namespace sfx {

namespace {

struct HitRecipe {
    double length;
    double bodyStartHz;
    double bodyEndHz;
    double bodySweep; // time constant of the pitch drop
    double bodyDecay;
    double bodyGain;
    double noiseStartHz;
    double noiseEndHz;
    double noiseQ;
    double noiseDecay;
    double noiseGain;
    double wobbleHz; // squelchy wobble of the noise filter
    double wobbleDepth;
    double clickGain;
    std::uint64_t seed;
};

// clang-format off
const HitRecipe kHits[] = {
    // len   body: start  end  sweep  decay  gain  noise: start  end  Q    decay  gain  wobble    click seed
    {0.14,   260,  120, 0.020, 0.050, 0.80,   2500,  500, 0.9, 0.040, 0.60,  0, 0.00,  0.30, 11}, // thud splat
    {0.15,   420,  180, 0.015, 0.040, 0.60,   3200,  900, 2.5, 0.050, 0.70, 35, 0.30,  0.15, 12}, // squish
    {0.09,   520,  240, 0.010, 0.030, 0.50,   4000, 1500, 0.7, 0.025, 0.90,  0, 0.00,  0.50, 13}, // slap
    {0.12,   900,  330, 0.012, 0.035, 0.70,   2200, 1200, 3.0, 0.035, 0.50, 60, 0.25,  0.20, 14}, // pop
    {0.20,   180,   60, 0.030, 0.090, 1.00,   1800,  250, 0.8, 0.080, 0.70,  0, 0.00,  0.35, 15}, // smash
};
// clang-format on

} // namespace

Buffer makeHit(int variant) {
    const HitRecipe& r = kHits[variant];
    Buffer out = silence(r.length);
    math::Rng rng(r.seed);
    Phasor body;
    Svf splat;
    OnePoleLowpass click;
    click.set(5000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double bodyHz = r.bodyEndHz + (r.bodyStartHz - r.bodyEndHz) * math::exp(-t / r.bodySweep);
        const double thump = perc(t, 0.001, r.bodyDecay) * math::tanh(1.5 * sineWave(body.tick(bodyHz)));

        const double wobble = 1.0 + r.wobbleDepth * math::sinTurns(r.wobbleHz * t);
        const double cutoff = (r.noiseEndHz + (r.noiseStartHz - r.noiseEndHz) * math::exp(-t / 0.03)) * wobble;
        splat.set(cutoff, r.noiseQ);
        const double white = rng.bipolar();
        const auto f = splat.process(white);
        const double wet = perc(t, 0.002, r.noiseDecay) * (f.low + 0.5 * f.band);

        const double tick = math::exp(-t / 0.002) * click.process(white);
        out[i] = r.bodyGain * thump + r.noiseGain * wet + r.clickGain * tick;
    }
    return out;
}

} // namespace sfx
