#pragma once

#include "dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// Peak level every file is normalized to: -1 dBFS.
constexpr double kMasterPeak = 0.8912509381337456;

// One-shot polish: remove DC, fade both edges, normalize.
void finishOneShot(Buffer& b);

// Rounds to 16-bit PCM and wraps it in a mono RIFF/WAVE file image.
std::vector<std::uint8_t> encodeWav(const Buffer& b, int sampleRate);

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace sfx
