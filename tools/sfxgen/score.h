#pragma once

#include <string>
#include <vector>

// The background tune written as text: one chord and one melody bar per line.
namespace sfx {

constexpr int kStepsPerBar = 16; // sixteenth notes

struct Chord {
    int root; // pitch class, C = 0
    bool minor;
};

struct ScoreNote {
    int step;   // from the start of the loop
    int length; // in steps
    int midi;
};

struct Score {
    std::vector<Chord> chords; // one per bar
    std::vector<ScoreNote> melody;
    int bars() const { return static_cast<int>(chords.size()); }
};

// "C", "F#", "Am", "Bbm"...
Chord parseChord(const std::string& text);
// "E5/2 G5/2 r/4 ..." must fill exactly one bar; throws std::runtime_error otherwise.
std::vector<ScoreNote> parseBar(const std::string& text, int firstStep);

const Score& tuneScore();

} // namespace sfx
