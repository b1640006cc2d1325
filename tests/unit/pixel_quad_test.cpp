/*
 * Draws pictures through blendQuad into buffers in memory and reads the pixels back. A test fills
 * a source and a target Pixels, draws by way of draw() or blendQuad itself, then compares the
 * target with colours worked out by hand. The cases run from exact copies through turning,
 * blending and filtering to clips and wild coordinates. With SSE2, a last test compares the two
 * texel filters directly, without drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/render/pixel_quad.h"

namespace pixel_quad_test {
// Packed as alpha, red, green, blue from the top byte down. kMark must differ from the colours in
// picture(), or an untouched pixel could pass for a drawn one.
constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kWhite = 0xffffffff, kMark = 0xff123456;

struct Pixels {
    int width, height;
    std::vector<uint32_t> data;
    Pixels(int w, int h, uint32_t fill) : width(w), height(h), data(static_cast<size_t>(w) * h, fill) {}
    // The view points into data, so it holds only while this object lives and data is not resized.
    PixelRows rows() { return {data.data(), width, width, height}; }
    uint32_t at(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

// A 3 x 2 picture of six different opaque colours.
Pixels picture() {
    Pixels p(3, 2, 0);
    // Red rises by 0x20 per texel, so no two are equal: i = 0 gives 0xff2000ff, i = 5 gives
    // 0xffc0550f.
    for (int i = 0; i < 6; ++i) p.data[i] = 0xff000000u | (0x20u * (i + 1)) << 16 | (0x11u * i) << 8 | (0xffu - 0x30u * i);
    return p;
}

// corners[i] is where uv[i] lands; uv 0 to 1 spans the whole picture.
struct Quad {
    Vec2 corners[4];
    Vec2 uv[4];
};

void draw(Pixels& target, Pixels& source, const Quad& q, Color tint = {1, 1, 1, 1}, PixelClip clip = {0, 0, 1000, 1000}) {
    const PixelRows from = source.rows();
    blendQuad(target.rows(), clip, from, q.corners, q.uv, tint);
}

int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); }

// Pictures laid on whole pixels come out texel for pixel, wherever their
// uv puts each texel: upright, mirrored or turned a quarter.
TEST(PixelQuadTest, OnWholePixelsEachTexelLandsOnItsPixel) {
    // In the quarter turn u grows downwards and v to the left. The rectangle's first pixel is
    // centred at (10.5, 20.5), where u is 0.5 / 3 and v is 1.5 / 2, so it reads texel (0, 1).
    struct Case {
        const char* what;
        Quad quad;
        int width, height;  // of the drawn rectangle, at (10, 20)
        int (*sourceX)(int x, int y);
        int (*sourceY)(int x, int y);
    } cases[] = {
        {"upright", {{{10, 20}, {13, 20}, {13, 22}, {10, 22}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 3, 2,
         [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"mirrored", {{{10, 20}, {13, 20}, {13, 22}, {10, 22}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}}, 3, 2,
         [](int x, int) { return 2 - x; }, [](int, int y) { return y; }},
        {"turned a quarter", {{{12, 20}, {12, 23}, {10, 23}, {10, 20}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 2, 3,
         [](int, int y) { return y; }, [](int x, int) { return 1 - x; }},
    };
    for (const Case& c : cases) {
        Pixels source = picture(), target(30, 30, kMark);
        draw(target, source, c.quad);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const int qx = x - 10, qy = y - 20;
                const bool inside = qx >= 0 && qy >= 0 && qx < c.width && qy < c.height;
                // The source is read only when inside, since at() has no bounds check.
                const uint32_t want = inside ? source.at(c.sourceX(qx, qy), c.sourceY(qx, qy)) : kMark;
                ASSERT_EQ(target.at(x, y), want) << c.what << " at " << x << ", " << y;
            }
    }
}

TEST(PixelQuadTest, ATurnedPictureCoversItsAreaAndKeepsItsColour) {
    Pixels source(8, 8, kRed), target(40, 40, kBlue);
    const float c = std::cos(0.6f) * 10, s = std::sin(0.6f) * 10;
    const Vec2 mid{20, 20};
    // A square of half side 10, turned by 0.6 radians. Its corners reach at most c + s, about
    // 13.9, from the middle, so it fits the target and its full area can be counted.
    const Quad q{{mid + Vec2{-c + s, -s - c}, mid + Vec2{c + s, s - c}, mid + Vec2{c - s, s + c}, mid + Vec2{-c - s, -s + c}},
                 {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    draw(target, source, q);
    int drawn = 0;
    for (uint32_t p : target.data) drawn += p != kBlue;
    EXPECT_NEAR(drawn, 400, 40) << "a 20 x 20 square, give or take its rim";
    EXPECT_EQ(target.at(20, 20), kRed);
    EXPECT_EQ(target.at(0, 0), kBlue);
}

TEST(PixelQuadTest, BlendsOverTheTargetAndTints) {
    struct Case {
        const char* what;
        uint32_t source, under;
        Color tint;
        int r, g, b;
    } cases[] = {
        {"opaque covers", kRed, kBlue, {1, 1, 1, 1}, 255, 0, 0},
        {"half clear lets half through", 0x80ff0000, kBlue, {1, 1, 1, 1}, 128, 0, 127},
        {"a tint's alpha fades it", kRed, kBlue, {1, 1, 1, 0.5f}, 128, 0, 127},
        {"a tint's colour multiplies", kWhite, 0xff000000, {1, 0.5f, 0, 1}, 255, 128, 0},
        {"clear leaves the target", 0x00ff0000, kBlue, {1, 1, 1, 1}, 0, 0, 255},
    };
    for (const Case& c : cases) {
        // A source of one colour keeps filtering out of the result. For 0x80ff0000 over blue,
        // alpha 128 of 255 gives red 128 and leaves blue 127; the margin of 1 allows for rounding.
        Pixels source(2, 2, c.source), target(4, 4, c.under);
        draw(target, source, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, c.tint);
        const uint32_t p = target.at(2, 2);
        EXPECT_NEAR(channel(p, 16), c.r, 1) << c.what;
        EXPECT_NEAR(channel(p, 8), c.g, 1) << c.what;
        EXPECT_NEAR(channel(p, 0), c.b, 1) << c.what;
    }
}

// Between an opaque texel and a clear one, the clear one's colour (here
// green, unseen) must not show: filtering weighs colours by their alpha.
TEST(PixelQuadTest, AClearTexelsColourDoesNotBleedIn) {
    Pixels source(2, 1, kRed), target(8, 4, kWhite);
    source.data[1] = 0x0000ff00;
    // Two texels stretched over eight pixels: the middle ones sample between them.
    draw(target, source, {{{0, 0}, {8, 0}, {8, 4}, {0, 4}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    // Red over white keeps the red channel at 255, while green and blue fall together. Hidden
    // green leaking in would lift green above blue.
    for (int x = 0; x < 8; ++x) {
        const uint32_t p = target.at(x, 2);
        EXPECT_EQ(channel(p, 16), 255) << x;
        EXPECT_EQ(channel(p, 8), channel(p, 0)) << "only white fading to red at " << x;
    }
    // With linear weights, pixel 4 (centre 4.5) is 62.5% of the way from the red texel's centre at
    // 2 to the clear one's at 6, so green is about 0.625 * 255 = 159.
    EXPECT_LT(channel(target.at(4, 2), 8), 200) << "some red at the middle";
}

TEST(PixelQuadTest, NothingIsDrawnOutsideTheClip) {
    Pixels source(4, 4, kRed), target(20, 20, kBlue);
    // The quad covers the whole target, so the clip alone limits it. Its right and bottom ends are
    // excluded: 4 x 2 pixels turn red.
    draw(target, source, {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {1, 1, 1, 1},
         {5, 6, 9, 8});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 9 && y >= 6 && y < 8;
            ASSERT_EQ(target.at(x, y), inside ? kRed : kBlue) << x << ", " << y;
        }
}
// Corners far off (or not numbers) draw nothing; uv running far past the
// picture (a tiny picture stretched over a wide span) reads its edge texels.
TEST(PixelQuadTest, FarCornersAndFarUvStayInBounds) {
    Pixels source(4, 1, kRed), target(1000, 4, kBlue);
    source.data[3] = kWhite;
    const float nan = std::nanf("");
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // One bad corner among three good ones must drop the whole quad. -3e9 also lies beyond a
    // 32-bit int, where a plain float conversion is undefined.
    for (const Vec2& far : {Vec2{nan, 0}, Vec2{1e7f, 2}, Vec2{-3e9f, 1}}) {
        const Vec2 corners[4] = {{0, 0}, far, {1000, 4}, {0, 4}};
        blendQuad(target.rows(), {0, 0, 1000, 4}, source.rows(), corners, uv, {1, 1, 1, 1});
    }
    for (uint32_t p : target.data) ASSERT_EQ(p, kBlue);
    // u rises by 20 per pixel, so even pixel 0, at u = 10, is past the picture's end at 1. Only
    // the last texel is white, so red here would mean that uv wrapped round.
    draw(target, source, {{{0, 0}, {1000, 0}, {1000, 4}, {0, 4}}, {{0, 0}, {20000, 0}, {20000, 1}, {0, 1}}});
    for (int x = 0; x < 1000; ++x) ASSERT_EQ(target.at(x, 2), kWhite) << "past the last texel at " << x;
}

#if defined(__SSE2__)
// The fast filter and the plain one (built where SSE2 is missing, as in the
// browser) must draw alike: random texels, clear to opaque, at random weights.
TEST(PixelQuadTest, TheSse2FilterAgreesWithThePlainOne) {
    std::mt19937 random(7);
    const uint32_t alphas[] = {0x00000000, 0x01000000, 0x80000000, 0xfe000000, 0xff000000};
    for (int i = 0; i < 20000; ++i) {
        uint32_t c[4];
        for (uint32_t& t : c) t = (random() & 0x00ffffff) | alphas[random() % 5];
        // Chance alone would make all four texels opaque in about one round of 625.
        if (i % 4 == 0) c[0] = c[1] = c[2] = c[3] = c[0] | 0xff000000;  // the opaque shortcut
        const uint32_t wx = random() & 255, wy = random() & 255;
        ASSERT_EQ(filteredSse2(c[0], c[1], c[2], c[3], wx, wy), filteredPlain(c[0], c[1], c[2], c[3], wx, wy))
            << std::hex << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << std::dec << " at " << wx << ", " << wy;
    }
}
#endif
}  // namespace pixel_quad_test
