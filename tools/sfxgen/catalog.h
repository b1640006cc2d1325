#pragma once

#include "dsp.h"

#include <vector>

namespace sfx {

struct Recipe {
    const char* file;
    Buffer (*make)();
    bool loop; // loops keep their edges untouched
};

// Every generated file, in the game's sound index order; music comes last.
const std::vector<Recipe>& catalog();

// Runs a recipe and applies the final polish, ready for encodeWav.
Buffer render(const Recipe& r);

} // namespace sfx
