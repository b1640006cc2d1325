#pragma once

#include "dsp.h"

// One recipe per game sound. One-shots come back raw (render() in Catalog polishes them);
// the music comes back finished so its loop seam is not touched.
namespace sfx {

Buffer makeLose();
Buffer makeWin();
Buffer makeReadyGo();
Buffer makeCombo();

Buffer makeFreeze();
Buffer makeLightning();
Buffer makeExplosion();
Buffer makeButton();

// variant 0..4 -> hit1..hit5
Buffer makeHit(int variant);

Buffer makeMusic();

// The tune played `copies` times back to back, before normalizing; makeMusic
// keeps the middle copy, which already carries the tails of the one before.
Buffer renderMusicStream(int copies);
std::size_t musicLoopLength();

} // namespace sfx
