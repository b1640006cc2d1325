// Checks for sfxgen: portable math, WAV encoding, score parsing, and the
// rendered sounds themselves (length, level, clean edges, seamless loop).
#include "../catalog.h"
#include "../synth_math.h"
#include "../score.h"
#include "../sounds.h"
#include "../wav.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Shared by all tests through check, which records a failure and carries on, so one run can report
// several problems before main sets the exit code.
int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

void testPortableMath() {
    struct Case {
        const char* name;
        double got;
        double want;
    };
    // Covers negative turns, several whole turns, the exact quarter and points close to the folds
    // of the sine reduction.
    const double turns[] = {-3.7, -0.5, -0.26, 0.0, 0.1, 0.25, 0.49, 0.75, 12.3};
    std::vector<Case> cases;
    for (double t : turns) {
        cases.push_back({"sinTurns", sfx::math::sinTurns(t), std::sin(2.0 * sfx::math::kPi * t)});
        cases.push_back({"cosTurns", sfx::math::cosTurns(t), std::cos(2.0 * sfx::math::kPi * t)});
    }
    for (double x : {-30.0, -1.0, -0.2, 0.0, 0.3, 1.0, 5.0}) {
        cases.push_back({"exp", sfx::math::exp(x), std::exp(x)});
        cases.push_back({"tanh", sfx::math::tanh(x), std::tanh(x)});
    }
    for (double x : {1e-4, 0.3, 1.0, 2.0, 7.5, 1000.0}) cases.push_back({"log", sfx::math::log(x), std::log(x)});
    for (const Case& c : cases) {
        // Relative for results above 1 and absolute below, since a relative limit would shrink to
        // nothing for values near zero.
        const double tol = 1e-9 * std::max(1.0, std::fabs(c.want));
        check(std::fabs(c.got - c.want) <= tol, std::string(c.name) + " off: " + std::to_string(c.got) + " vs " +
                                                    std::to_string(c.want));
    }
}

// Assembles four bytes with the lowest first, independent of the byte order of the machine running
// the test.
std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(b[at + k]) << (8 * k);
    return v;
}

int readSample(const std::vector<std::uint8_t>& b, std::size_t index) {
    // Samples start after the 44-byte header and take two bytes each.
    const std::size_t at = 44 + 2 * index;
    // The signed cast restores negatives: bytes 01 80 form 0x8001, which is -32767.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

void testWavEncoding() {
    struct Case {
        double in;
        int want;
    };
    // Full scale is 32767 on both sides, and only input beyond it reaches -32768. The halves pin
    // down rounding upward on ties: 16383.5 gives 16384 and -16383.5 gives -16383.
    const Case cases[] = {{0.0, 0}, {1.0, 32767}, {-1.0, -32767}, {2.0, 32767}, {-2.0, -32768}, {0.5, 16384}, {-0.5, -16383}};
    sfx::Buffer b;
    for (const Case& c : cases) b.push_back(c.in);
    const auto bytes = sfx::encodeWav(b, 22050);
    const std::size_t n = std::size(cases);
    check(bytes.size() == 44 + 2 * n, "wav size");
    check(std::string(bytes.begin(), bytes.begin() + 4) == "RIFF", "RIFF tag");
    check(std::string(bytes.begin() + 8, bytes.begin() + 16) == "WAVEfmt ", "WAVE/fmt tags");
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 instead of 44.
    check(read32(bytes, 4) == 36 + 2 * n, "riff size");
    // Offset 20 holds two 16-bit fields, read together here: the format code in the low half and
    // the channel count in the high half.
    check(read32(bytes, 16) == 16 && (read32(bytes, 20) & 0xFFFF) == 1 && (read32(bytes, 20) >> 16) == 1, "pcm mono");
    // The second value is the byte rate: 22050 samples of 2 bytes.
    check(read32(bytes, 24) == 22050 && read32(bytes, 28) == 44100, "rates");
    check(read32(bytes, 32) == (16u << 16 | 2u), "block align and bits");
    check(std::string(bytes.begin() + 36, bytes.begin() + 40) == "data" && read32(bytes, 40) == 2 * n, "data chunk");
    for (std::size_t i = 0; i < n; ++i) {
        check(readSample(bytes, i) == cases[i].want, "sample " + std::to_string(cases[i].in));
    }
}

void testScoreParsing() {
    // Starting at step 32, C5 moves to 36, the rest to 38, F#4 to 40 and Bb5 to 48, which fills
    // the 16 steps.
    const auto notes = sfx::parseBar("C5/4 r/2 F#4/2 Bb5/8", 32);
    check(notes.size() == 3, "note count");
    // Guards the indexing below, because a failed check does not stop the test.
    if (notes.size() == 3) {
        check(notes[0].step == 32 && notes[0].length == 4 && notes[0].midi == 72, "C5");
        check(notes[1].step == 38 && notes[1].midi == 66, "F#4 after rest");
        check(notes[2].step == 40 && notes[2].length == 8 && notes[2].midi == 82, "Bb5");
    }
    // In order: too short, too long, unknown letter, no slash, no octave, and a zero length whose
    // bar would otherwise add up to 16.
    for (const char* bad : {"C5/4", "C5/20", "H5/16", "C5 16", "C/16", "r/0 C5/16"}) {
        bool threw = false;
        try {
            sfx::parseBar(bad, 0);
        } catch (const std::exception&) {
            threw = true;
        }
        check(threw, std::string("bar accepted: ") + bad);
    }
    const sfx::Chord am = sfx::parseChord("Am");
    const sfx::Chord fs = sfx::parseChord("F#");
    check(am.root == 9 && am.minor && fs.root == 6 && !fs.minor, "chords");
    check(sfx::tuneScore().bars() > 0, "tune parses");
}

void testRenderedSounds() {
    struct Expect {
        const char* file;
        double minSeconds;
        double maxSeconds;
    };
    // Rows follow catalog order, and the name check below reports a mismatch. A new sound needs a
    // row at the same position.
    const Expect expects[] = {
        {"lose.wav", 1.2, 1.8},      {"freeze.wav", 0.6, 1.0},    {"hit1.wav", 0.08, 0.2},
        {"hit2.wav", 0.08, 0.2},     {"hit3.wav", 0.08, 0.2},     {"hit4.wav", 0.08, 0.2},
        {"hit5.wav", 0.08, 0.2},     {"win.wav", 1.5, 2.0},       {"lightning.wav", 0.6, 1.0},
        {"combo.wav", 0.4, 0.7},     {"readygo.wav", 1.0, 1.4},   {"button.wav", 0.04, 0.09},
        {"explosion.wav", 0.7, 1.1}, {"music.wav", 16.0, 30.0},
    };
    const auto& recipes = sfx::catalog();
    check(recipes.size() == std::size(expects), "catalog size");
    // Bounded by both sizes, so a catalog of the wrong length fails its check without reading past
    // either list.
    for (std::size_t i = 0; i < recipes.size() && i < std::size(expects); ++i) {
        const std::string name = recipes[i].file;
        check(name == expects[i].file, "catalog order at " + name);
        const sfx::Buffer b = sfx::render(recipes[i]);
        const double seconds = static_cast<double>(b.size()) / sfx::kSampleRate;
        check(seconds >= expects[i].minSeconds && seconds <= expects[i].maxSeconds, name + " length");
        check(std::fabs(sfx::peakOf(b) - sfx::kMasterPeak) < 1e-9, name + " peak");
        double sum = 0.0;
        double maxStep = 0.0;
        for (std::size_t k = 0; k < b.size(); ++k) {
            sum += b[k];
            // The largest jump between neighbouring samples serves as the yardstick for the loop
            // seam, so that limit adapts to how lively the sound is.
            if (k > 0) maxStep = std::max(maxStep, std::fabs(b[k] - b[k - 1]));
        }
        // The mean should sit near zero; a constant offset would waste headroom.
        check(std::fabs(sum / static_cast<double>(b.size())) < 0.002, name + " DC offset");
        if (recipes[i].loop) {
            // The wrap from the last sample to the first must look like any other step.
            check(std::fabs(b.front() - b.back()) < 0.25 * maxStep, name + " loop seam");
            // A bar is 2205 * 16 = 35280 samples, so the tune's 16 bars make 564480 samples, or
            // 25.6 s.
            check(b.size() % (2205 * sfx::kStepsPerBar) == 0, name + " ends on a bar line");
        } else {
            check(std::fabs(b.front()) < 1e-3 && std::fabs(b.back()) < 1e-3, name + " edges not faded");
        }
    }
}

void testMusicLoopsLikeAStream() {
    // Playing music.wav on repeat must sound like the tune running on: the
    // file has to match a copy that was preceded by another copy.
    const std::size_t loop = sfx::musicLoopLength();
    sfx::Buffer stream = sfx::renderMusicStream(3);
    // Takes the third copy, while makeMusic keeps the second. They agree only if the tails and
    // echo have settled after a single pass.
    sfx::Buffer later(stream.begin() + static_cast<std::ptrdiff_t>(2 * loop), stream.end());
    // makeMusic scales its result to this peak, so the raw copy needs the same treatment before
    // samples can be compared.
    sfx::scaleToPeak(later, sfx::kMasterPeak);
    const sfx::Buffer music = sfx::makeMusic();
    check(music.size() == later.size(), "music loop length");
    double worst = 0.0;
    for (std::size_t i = 0; i < music.size() && i < later.size(); ++i) {
        worst = std::max(worst, std::fabs(music[i] - later[i]));
    }
    // A small tolerance is needed because the third copy carries faint echo and filter state from
    // one more pass.
    check(worst < 1e-4, "music differs from the steady-state loop by " + std::to_string(worst));
}

} // namespace

int main() {
    testPortableMath();
    testWavEncoding();
    testScoreParsing();
    testRenderedSounds();
    testMusicLoopsLikeAStream();
    if (failures == 0) std::printf("sfxgen tests passed\n");
    // A nonzero exit code lets a build or test runner detect failure without reading the output.
    return failures == 0 ? 0 : 1;
}
