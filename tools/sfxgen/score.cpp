/*
 * Turns the tune's text into chords and timed notes. One pitch parser serves both chord names and
 * melody tokens, advancing a position so its caller can read what follows. The tune is parsed on
 * first use, with a running step count placing every bar after the one before.
 */
#include "score.h"

#include <sstream>
#include <stdexcept>

namespace sfx {

namespace {

int parsePitchClass(const std::string& text, std::size_t& pos) {
    // Semitones above C, indexed by distance from 'A'.
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G') {
        throw std::runtime_error("bad note name: " + text);
    }
    int pc = kLetters[text[pos] - 'A'];
    ++pos;
    if (pos < text.size() && text[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < text.size() && text[pos] == 'b') {
        --pc;
        ++pos;
    }
    // Wraps accidentals that leave the octave: Cb gives -1 and becomes 11, B# gives 12 and becomes
    // 0.
    return (pc + 12) % 12;
}

} // namespace

Chord parseChord(const std::string& text) {
    std::size_t pos = 0;
    const int root = parsePitchClass(text, pos);
    const bool minor = pos < text.size() && text[pos] == 'm';
    // The whole text must be used up, so "Am7" is rejected for its trailing 7 instead of being
    // read as Am.
    if (pos + (minor ? 1 : 0) != text.size()) throw std::runtime_error("bad chord: " + text);
    return {root, minor};
}

std::vector<ScoreNote> parseBar(const std::string& text, int firstStep) {
    std::vector<ScoreNote> notes;
    std::istringstream in(text);
    std::string token;
    int step = firstStep;
    while (in >> token) {
        const std::size_t slash = token.find('/');
        if (slash == std::string::npos || slash + 1 >= token.size()) {
            throw std::runtime_error("missing length: " + token);
        }
        const int length = std::stoi(token.substr(slash + 1));
        // A zero length would add a note that takes no time, and a negative one would move later
        // notes backwards.
        if (length <= 0) throw std::runtime_error("bad length: " + token);
        const std::string pitch = token.substr(0, slash);
        if (pitch != "r") {
            std::size_t pos = 0;
            const int pc = parsePitchClass(pitch, pos);
            if (pos >= pitch.size()) throw std::runtime_error("missing octave: " + token);
            const int octave = std::stoi(pitch.substr(pos));
            // C4 maps to 12 * 5 + 0 = 60, and F#4 to 66.
            notes.push_back({step, length, 12 * (octave + 1) + pc});
        }
        // Rests reach this line as well; they move time on without storing a note.
        step += length;
    }
    // Measured from firstStep, so the check works for any bar. It also means that a note cannot be
    // held across a bar line.
    if (step - firstStep != kStepsPerBar) throw std::runtime_error("bar does not add up to 16 steps: " + text);
    return notes;
}

// The static local is built once, on the first call, and later calls return the same object. A
// parse error in the table surfaces as an exception from that call.
const Score& tuneScore() {
    // C major, four 4-bar phrases: A, A', B, B' (B' ends on G so it rolls back to the top).
    static const Score score = [] {
        const char* const bars[][2] = {
            {"C", "E5/2 G5/2 C6/4 B5/2 G5/2 E5/4"},
            {"Am", "A5/2 C6/2 E6/4 D6/2 C6/2 A5/4"},
            {"F", "F5/2 A5/2 C6/2 A5/2 G5/2 F5/2 A5/4"},
            {"G", "G5/6 r/2 D5/2 E5/2 F5/2 G5/2"},
            {"C", "E5/2 G5/2 C6/4 B5/2 G5/2 E5/4"},
            {"Am", "A5/2 C6/2 E6/2 G6/2 E6/4 C6/4"},
            {"Dm", "D6/2 F6/2 A6/4 G6/2 F6/2 D6/4"},
            {"G", "G5/2 B5/2 D6/4 B5/2 G5/2 r/4"},
            {"F", "A5/3 C6/3 F6/2 E6/4 C6/4"},
            {"G", "D6/3 B5/3 G5/2 B5/4 D6/4"},
            {"Em", "E6/3 D6/3 B5/2 G5/4 B5/4"},
            {"Am", "C6/3 B5/3 A5/2 E5/8"},
            {"F", "F5/2 A5/2 C6/2 F6/2 E6/2 C6/2 A5/4"},
            {"G", "G5/2 B5/2 D6/2 G6/2 F6/2 D6/2 B5/4"},
            {"C", "C6/2 G5/2 E5/2 G5/2 C6/4 E6/4"},
            {"G", "D6/4 B5/2 G5/2 F5/2 E5/2 D5/4"},
        };
        Score s;
        int step = 0;
        for (const auto& bar : bars) {
            // One chord is pushed per row, which keeps the chord index equal to the bar number.
            s.chords.push_back(parseChord(bar[0]));
            for (const ScoreNote& n : parseBar(bar[1], step)) s.melody.push_back(n);
            step += kStepsPerBar;
        }
        return s;
    }();
    return score;
}

} // namespace sfx
