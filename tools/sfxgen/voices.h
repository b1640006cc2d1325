#pragma once

#include "dsp.h"

#include <cstdint>
#include <vector>

// Single notes, each rendered into its own buffer that starts at the note-on.
namespace sfx {

struct Partial {
    double ratio;
    double gain;
    double decayScale; // multiplies the bell's decay time
};

// Struck bell or glockenspiel; partials above the Nyquist guard are skipped.
Buffer bell(double hz, double decay, const std::vector<Partial>& partials);
const std::vector<Partial>& glassPartials();
const std::vector<Partial>& chimePartials();

// Two detuned saws with an opening filter; vibrato in semitones.
Buffer brass(double hz, double gate, double vibrato);

// Clean signal beep: mostly sine with a soft square edge.
Buffer beep(double hz, double gate, double release);

// Music instruments.
Buffer leadNote(double hz, double gate);
Buffer chordPluck(double hz);
Buffer bassNote(double hz, double gate);
Buffer kickDrum();
Buffer snareDrum(std::uint64_t seed);
Buffer hiHat(std::uint64_t seed, bool open);

} // namespace sfx
