/*
 * Pairs output file names with the functions that make their sounds, and renders one entry on
 * request.
 */
#include "catalog.h"

#include "sounds.h"
#include "wav.h"

namespace sfx {

const std::vector<Recipe>& catalog() {
    // Recipe::make is a pointer to a function without arguments, so the hits wrap makeHit in
    // lambdas without captures; hit1 is variant 0.
    static const std::vector<Recipe> recipes = {
        {"lose.wav", makeLose, false},
        {"freeze.wav", makeFreeze, false},
        {"hit1.wav", [] { return makeHit(0); }, false},
        {"hit2.wav", [] { return makeHit(1); }, false},
        {"hit3.wav", [] { return makeHit(2); }, false},
        {"hit4.wav", [] { return makeHit(3); }, false},
        {"hit5.wav", [] { return makeHit(4); }, false},
        {"win.wav", makeWin, false},
        {"lightning.wav", makeLightning, false},
        {"combo.wav", makeCombo, false},
        {"readygo.wav", makeReadyGo, false},
        {"button.wav", makeButton, false},
        {"explosion.wav", makeExplosion, false},
        {"music.wav", makeMusic, true},
    };
    return recipes;
}

Buffer render(const Recipe& r) {
    Buffer b = r.make();
    // A loop skips this step, since changed edges would be heard at the seam.
    if (!r.loop) finishOneShot(b);
    return b;
}

} // namespace sfx
