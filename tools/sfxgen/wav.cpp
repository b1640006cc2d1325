/*
 * Finishes a rendered buffer and turns it into bytes on disk. The steps are separate: polish in
 * place, encode to memory, then write, so encoding does not normalize by itself.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sfx {

// Scaling comes last because DC removal and the fades can both change the peak.
void finishOneShot(Buffer& b) {
    DcBlocker dc;
    for (double& v : b) v = dc.process(v);
    fadeIn(b, 0.001);
    fadeOut(b, 0.008);
    scaleToPeak(b, kMasterPeak);
}

namespace {

// WAV stores numbers low byte first: 0x1234 goes out as 34 then 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Buffer& b, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 rather than the full 44 header
    // bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);  // block align
    put16(out, 16); // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (double v : b) {
        // Clamping precedes the cast because converting an out-of-range double to int16 is
        // undefined. 0.5 becomes 16384, and 1.2 stops at 32767.
        const double s = std::clamp(std::floor(v * 32767.0 + 0.5), -32768.0, 32767.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

} // namespace sfx
