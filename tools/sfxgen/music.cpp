#include "score.h"
#include "sounds.h"
#include "voices.h"
#include "wav.h"

#include <cstdint>

// Background loop at 150 BPM. The loop is rendered three times back to back
// and the middle copy is kept, so note tails and the echo from the end of the
// loop are already sounding at its start, exactly as when the game loops it.
namespace sfx {

namespace {

constexpr std::size_t kStep = 2205; // one sixteenth at 150 BPM, 22050 Hz

// MIDI note of pitch class pc in [lo, lo + 12).
int fold(int pc, int lo) { return lo + ((pc - lo) % 12 + 12) % 12; }

double stepsToSeconds(int steps) { return static_cast<double>(steps) * static_cast<double>(kStep) / kSampleRate; }

struct Buses {
    Buffer lead;
    Buffer chords;
    Buffer bass;
    Buffer drums;
};

struct BassHit {
    int step;
    int interval;
    int length;
};

const BassHit kBassPattern[] = {{0, 0, 3}, {4, 12, 2}, {6, 0, 2}, {8, 7, 3}, {12, 12, 2}, {14, 7, 2}};

// Noise seeds depend only on the position in the loop, so every copy matches.
std::uint64_t seedFor(int bar, int step, int voice) {
    return static_cast<std::uint64_t>((bar * kStepsPerBar + step) * 8 + voice);
}

void renderBar(Buses& out, const Chord& chord, int bar, std::size_t barStart, const Buffer& kick) {
    const auto at = [&](int step) { return barStart + static_cast<std::size_t>(step) * kStep; };

    const int third = chord.minor ? 3 : 4;
    for (int step : {2, 6, 10, 14}) {
        for (int interval : {0, third, 7}) {
            mixInto(out.chords, at(step), chordPluck(midiToHz(fold(chord.root + interval, 55))), 0.33);
        }
    }

    const int bassRoot = fold(chord.root, 40);
    for (const BassHit& b : kBassPattern) {
        const double gate = 0.8 * stepsToSeconds(b.length);
        mixInto(out.bass, at(b.step), bassNote(midiToHz(bassRoot + b.interval), gate), 1.0);
    }

    const bool phraseEnd = bar % 4 == 3;
    mixInto(out.drums, at(0), kick, 0.55);
    mixInto(out.drums, at(8), kick, 0.55);
    if (phraseEnd) mixInto(out.drums, at(10), kick, 0.4);
    mixInto(out.drums, at(4), snareDrum(seedFor(bar, 4, 0)), 0.3);
    mixInto(out.drums, at(12), snareDrum(seedFor(bar, 12, 0)), 0.3);
    if (bar % 8 == 7) {
        // Little fill into the next half of the tune.
        mixInto(out.drums, at(14), snareDrum(seedFor(bar, 14, 0)), 0.18);
        mixInto(out.drums, at(15), snareDrum(seedFor(bar, 15, 0)), 0.22);
    }
    for (int step = 0; step < kStepsPerBar; step += 2) {
        const bool offbeat = step % 4 == 2;
        const bool open = offbeat && step == 14 && !phraseEnd;
        mixInto(out.drums, at(step), hiHat(seedFor(bar, step, 1), open), offbeat ? 0.14 : 0.08);
    }
}

// Feedback echo of three sixteenths, darkened on each repeat.
void addEcho(Buffer& b) {
    const std::size_t delay = 3 * kStep;
    Buffer line(b.size(), 0.0);
    OnePoleLowpass darken;
    darken.set(3000.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double back = i >= delay ? darken.process(line[i - delay]) : 0.0;
        line[i] = b[i] + 0.3 * back;
        b[i] += 0.25 * back;
    }
}

} // namespace

std::size_t musicLoopLength() {
    return static_cast<std::size_t>(tuneScore().bars() * kStepsPerBar) * kStep;
}

Buffer renderMusicStream(int copies) {
    const Score& score = tuneScore();
    const std::size_t loop = musicLoopLength();
    const std::size_t total = static_cast<std::size_t>(copies) * loop;
    Buses buses{Buffer(total, 0.0), Buffer(total, 0.0), Buffer(total, 0.0), Buffer(total, 0.0)};
    const Buffer kick = kickDrum();

    for (std::size_t start = 0; start < total; start += loop) {
        for (int bar = 0; bar < score.bars(); ++bar) {
            const std::size_t barStart = start + static_cast<std::size_t>(bar * kStepsPerBar) * kStep;
            renderBar(buses, score.chords[static_cast<std::size_t>(bar)], bar, barStart, kick);
        }
        for (const ScoreNote& n : score.melody) {
            const double gate = 0.85 * stepsToSeconds(n.length);
            mixInto(buses.lead, start + static_cast<std::size_t>(n.step) * kStep, leadNote(midiToHz(n.midi), gate), 1.0);
        }
    }
    addEcho(buses.lead);

    DcBlocker dc;
    Buffer mix(total, 0.0);
    for (std::size_t i = 0; i < total; ++i) {
        const double v = 0.42 * buses.lead[i] + 0.75 * buses.chords[i] + 0.55 * buses.bass[i] + buses.drums[i];
        mix[i] = dc.process(v);
    }
    return mix;
}

Buffer makeMusic() {
    const std::size_t loop = musicLoopLength();
    const Buffer stream = renderMusicStream(3);
    Buffer out(stream.begin() + static_cast<std::ptrdiff_t>(loop), stream.begin() + static_cast<std::ptrdiff_t>(2 * loop));
    scaleToPeak(out, kMasterPeak);
    return out;
}

} // namespace sfx
