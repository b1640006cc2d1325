#pragma once
#include <cstdint>

#include "platform/math.h"

// 32-bit pixels, 0xAARRGGBB (for a target, the top byte may go unused).
struct PixelRows {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from one row to the next
    int width = 0, height = 0;
};

// Pixels [x0, x1) x [y0, y1) of a target.
struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A picture drawn onto a parallelogram in 32-bit pixels, on the CPU: what a
// software renderer needs for turned pictures, which SDL's draws texel by
// nearest texel (jagged edges) and several times slower. Corners go round
// the quad; uv (0..1 across the source) is given at each, and must be
// affine over it, as for a turned, scaled or mirrored rectangle. The
// source is sampled bilinearly on premultiplied colours (so its clear
// pixels leave no dark fringe), tinted, and blended over the target.
// A pixel is drawn when its centre lies inside the quad and the clip.
void blendQuad(const PixelRows& target, const PixelClip& clip, const PixelRows& source, const Vec2 corners[4],
               const Vec2 uv[4], const Color& tint);

// Four neighbouring texels (0xAARRGGBB) filtered, wx and wy (0..255) toward
// c10 and c01, premultiplied by alpha. blendQuad uses the SSE2 one where the
// compiler has SSE2; both give the same result to the bit.
uint32_t filteredPlain(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy);
#if defined(__SSE2__)
uint32_t filteredSse2(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy);
#endif
