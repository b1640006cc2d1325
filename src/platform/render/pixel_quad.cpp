#include "platform/render/pixel_quad.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// x / 255, rounded, for x in 0..65535.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint32_t channel(uint32_t c, int shift) { return (c >> shift) & 255; }

// Pixels are worked on two channels at a time, each in 16 bits: red and
// blue, then alpha and green.
constexpr uint32_t kPair = 0x00ff00ff;

// Each byte of c times k / 255, rounded.
inline uint32_t scaleBytes(uint32_t c, uint32_t k) {
    uint32_t rb = (c & kPair) * k + 0x00800080, ag = ((c >> 8) & kPair) * k + 0x00800080;
    rb = ((rb + ((rb >> 8) & kPair)) >> 8) & kPair;
    ag = ((ag + ((ag >> 8) & kPair)) >> 8) & kPair;
    return rb | ag << 8;
}

// The colour times its alpha, the alpha kept.
inline uint32_t premultiply(uint32_t c) {
    const uint32_t a = c >> 24;
    if (a == 255) return c;
    return (scaleBytes(c, a) & 0x00ffffff) | a << 24;
}

// From c0 to c1 by t / 256, each byte.
inline uint32_t lerp(uint32_t c0, uint32_t c1, uint32_t t) {
    const uint32_t rb = ((c0 & kPair) * (256 - t) + (c1 & kPair) * t) >> 8;
    const uint32_t ag = (((c0 >> 8) & kPair) * (256 - t) + ((c1 >> 8) & kPair) * t) >> 8;
    return (rb & kPair) | (ag & kPair) << 8;
}

#if defined(__SSE2__)
// Two pixels' channels, in 16 bits each (blue, green, red, alpha), times their alpha / 255, rounded; alpha kept.
inline __m128i premultiplyPair(__m128i v) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, alpha), _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, t), _mm_and_si128(alphaLanes, v));
}

// The lower four lanes weighted by 256 - t, the upper four by t, summed, over 256.
inline __m128i blendHalves(__m128i v, int t) {
    const auto k = static_cast<short>(t), rest = static_cast<short>(256 - t);
    v = _mm_mullo_epi16(v, _mm_set_epi16(k, k, k, k, rest, rest, rest, rest));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
}
#endif

inline uint32_t filterPlain(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy) {
    if (((c00 & c10 & c01 & c11) >> 24) != 255)
        c00 = premultiply(c00), c10 = premultiply(c10), c01 = premultiply(c01), c11 = premultiply(c11);
    return lerp(lerp(c00, c10, wx), lerp(c01, c11, wx), wy);
}

#if defined(__SSE2__)
inline uint32_t filterSse2(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(static_cast<uint64_t>(c10) << 32 | c00)), zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(static_cast<uint64_t>(c11) << 32 | c01)), zero);
    if (((c00 & c10 & c01 & c11) >> 24) != 255) top = premultiplyPair(top), bottom = premultiplyPair(bottom);
    const __m128i rows = _mm_unpacklo_epi64(blendHalves(top, static_cast<int>(wx)), blendHalves(bottom, static_cast<int>(wx)));
    const __m128i pixel = blendHalves(rows, static_cast<int>(wy));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel)));
}
#endif

inline uint32_t filtered(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy) {
#if defined(__SSE2__)
    return filterSse2(c00, c10, c01, c11, wx, wy);
#else
    return filterPlain(c00, c10, c01, c11, wx, wy);
#endif
}

// A premultiplied pixel tinted: its colour times the tint's, all times the tint's alpha.
uint32_t tintPremultiplied(uint32_t p, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
    const uint32_t r = div255(div255(channel(p, 16) * tr) * ta), g = div255(div255(channel(p, 8) * tg) * ta);
    const uint32_t b = div255(div255(channel(p, 0) * tb) * ta), a = div255(channel(p, 24) * ta);
    return a << 24 | r << 16 | g << 8 | b;
}

uint8_t byte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The columns of row y whose pixel centres lie inside the convex quad: [first, last).
bool rowSpan(const Vec2 corners[4], float orientation, float y, float& first, float& last) {
    float lo = -1e30f, hi = 1e30f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corners[i], d = corners[(i + 1) % 4] - p;
        // Inside where orientation * cross(d, (x, y) - p) >= 0, that is m + k * x >= 0.
        const float m = orientation * (d.x * (y - p.y) + d.y * p.x), k = -orientation * d.y;
        if (k > 0) lo = std::max(lo, -m / k);
        else if (k < 0) hi = std::min(hi, -m / k);
        else if (m < 0) return false;
    }
    first = std::ceil(lo - 0.5f), last = std::ceil(hi - 0.5f);
    return first < last;
}
}  // namespace

uint32_t filteredPlain(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy) {
    return filterPlain(c00, c10, c01, c11, wx, wy);
}

#if defined(__SSE2__)
uint32_t filteredSse2(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy) {
    return filterSse2(c00, c10, c01, c11, wx, wy);
}
#endif

namespace {
// How a row of the quad reads the source: 16.16 texel coordinates stepping
// by (stepX, stepY) a pixel, and the tint.
struct RowSampler {
    const PixelRows& source;
    int64_t stepX, stepY;
    uint32_t tr, tg, tb, ta;
    bool tinted;

    // The four texels around (ix, iy) to (ix + 1, iy + 1); past the edge the edge texels stretch outwards.
    void fetch(int64_t ix, int64_t iy, uint32_t& c00, uint32_t& c10, uint32_t& c01, uint32_t& c11) const {
        const int64_t lastX = source.width - 1, lastY = source.height - 1;
        if (static_cast<uint64_t>(ix) < static_cast<uint64_t>(lastX) && static_cast<uint64_t>(iy) < static_cast<uint64_t>(lastY)) {
            const uint32_t* p = source.pixels + iy * source.pitch + ix;
            c00 = p[0], c10 = p[1], c01 = p[source.pitch], c11 = p[source.pitch + 1];
            return;
        }
        const int64_t x0 = std::clamp<int64_t>(ix, 0, lastX), x1 = std::clamp<int64_t>(ix + 1, 0, lastX);
        const uint32_t* row0 = source.pixels + std::clamp<int64_t>(iy, 0, lastY) * source.pitch;
        const uint32_t* row1 = source.pixels + std::clamp<int64_t>(iy + 1, 0, lastY) * source.pitch;
        c00 = row0[x0], c10 = row0[x1], c01 = row1[x0], c11 = row1[x1];
    }

    // Pixels [from, to) of a target row, the first one's texel at (fx, fy).
    void blendRow(uint32_t* out, int from, int to, int64_t fx, int64_t fy) const {
        for (int x = from; x < to; ++x, fx += stepX, fy += stepY) {
            uint32_t c00, c10, c01, c11;
            fetch(fx >> 16, fy >> 16, c00, c10, c01, c11);
            if (((c00 | c10 | c01 | c11) >> 24) == 0) continue;  // all clear
            const uint32_t wx = (static_cast<uint32_t>(fx) >> 8) & 255, wy = (static_cast<uint32_t>(fy) >> 8) & 255;
            uint32_t pixel = filtered(c00, c10, c01, c11, wx, wy);
            if (tinted) pixel = tintPremultiplied(pixel, tr, tg, tb, ta);
            const uint32_t a = pixel >> 24;
            if (a == 0) continue;
            out[x] = a == 255 ? pixel : pixel + scaleBytes(out[x], 255 - a);
        }
    }
};
}  // namespace

void blendQuad(const PixelRows& target, const PixelClip& clip, const PixelRows& source, const Vec2 corners[4],
               const Vec2 uv[4], const Color& tint) {
    if (source.width <= 0 || source.height <= 0) return;
    // Far beyond any window (or not numbers at all) there is nothing to draw,
    // and the fixed-point steps below stay in range.
    constexpr float kFar = 1e6f;
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(corners[i].x) < kFar && std::fabs(corners[i].y) < kFar && std::fabs(uv[i].x) < kFar &&
              std::fabs(uv[i].y) < kFar))
            return;
    const Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return;
    // The quad's own coordinates (s along 0-1, t along 0-3) and from them the
    // source's, in texels with bilinear's half-texel offset, change linearly
    // across the screen.
    const float dsdx = e2.y / det, dsdy = -e2.x / det, dtdx = -e1.y / det, dtdy = e1.x / det;
    const Vec2 du1 = uv[1] - uv[0], du3 = uv[3] - uv[0];
    const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
    const float txdx = (dsdx * du1.x + dtdx * du3.x) * w, txdy = (dsdy * du1.x + dtdy * du3.x) * w;
    const float tydx = (dsdx * du1.y + dtdx * du3.y) * h, tydy = (dsdy * du1.y + dtdy * du3.y) * h;
    constexpr float kOne = 65536.0f;  // 16.16 fixed point
    const RowSampler sampler{source, std::llround(txdx * kOne), std::llround(tydx * kOne), byte(tint.r), byte(tint.g),
                             byte(tint.b), byte(tint.a), (byte(tint.r) & byte(tint.g) & byte(tint.b) & byte(tint.a)) != 255};

    const float orientation = det > 0 ? 1.0f : -1.0f;
    const int x0 = std::max(clip.x0, 0), x1 = std::min(clip.x1, target.width);
    const int y0 = std::max(clip.y0, 0), y1 = std::min(clip.y1, target.height);
    if (x0 >= x1) return;
    float top = corners[0].y, bottom = top;
    for (int i = 1; i < 4; ++i) top = std::min(top, corners[i].y), bottom = std::max(bottom, corners[i].y);
    const int rowTo = std::min(y1, static_cast<int>(std::ceil(bottom)));
    for (int y = std::max(y0, static_cast<int>(std::floor(top))); y < rowTo; ++y) {
        float first = 0, last = 0;
        if (!rowSpan(corners, orientation, y + 0.5f, first, last)) continue;
        const int from = static_cast<int>(std::clamp(first, static_cast<float>(x0), static_cast<float>(x1)));
        const int to = static_cast<int>(std::clamp(last, static_cast<float>(x0), static_cast<float>(x1)));
        if (from >= to) continue;
        const float x = from + 0.5f - corners[0].x, yc = y + 0.5f - corners[0].y;
        const float tx = uv[0].x * w + txdx * x + txdy * yc - 0.5f, ty = uv[0].y * h + tydx * x + tydy * yc - 0.5f;
        sampler.blendRow(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch, from, to, std::llround(tx * kOne),
                         std::llround(ty * kOne));
    }
}
