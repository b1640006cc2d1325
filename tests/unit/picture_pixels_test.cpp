/*
 * Checks how cropToContent trims clear margins from a picture in place, and what it records about
 * the result. Small painted rectangles go in; the tests compare the new size, the content bounds,
 * the opaque flag and single pixels.
 */
#include <gtest/gtest.h>

#include "platform/render/picture_pixels.h"

namespace {
// The top byte is alpha: kClear has none, while kGlass is half see-through and so does not count
// as clear.
constexpr uint32_t kClear = 0x00000000, kRed = 0xffff0000, kGlass = 0x80ffffff;

// A picture of w x h clear pixels with the rectangle x0..x1, y0..y1 (inclusive) painted.
PictureImage picture(int w, int h, int x0, int y0, int x1, int y1, uint32_t paint = kRed, uint32_t ground = kClear) {
    PictureImage image;
    image.width = w, image.height = h;
    image.pixels.assign(static_cast<size_t>(w) * h, ground);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) image.pixels[static_cast<size_t>(y) * w + x] = paint;
    return image;
}

TEST(PicturePixelsTest, ClearMarginsAreCutOffButForOnePixel) {
    struct Case {
        const char* what;
        PictureImage image;
        int width, height;
        // Fractions of the uncut page, the upper end exclusive. For the word at x 20 to 59 of 100,
        // the rim widens the cut to 19 to 60: 42 pixels, from 0.19 to 0.61.
        Vec2 contentMin, contentMax;
        bool opaque;
    } cases[] = {
        {"a word on a large page", picture(100, 40, 20, 10, 59, 19), 42, 12, {0.19f, 0.225f}, {0.61f, 0.525f}, false},
        {"content at the edge keeps no margin there", picture(100, 40, 0, 0, 49, 39), 51, 40, {0, 0}, {0.51f, 1}, false},
        {"little to gain: left whole", picture(100, 40, 2, 1, 97, 38), 100, 40, {0, 0}, {1, 1}, false},
        {"see-through, nothing clear", picture(20, 20, 5, 5, 5, 5, kRed, kGlass), 20, 20, {0, 0}, {1, 1}, false},
        {"opaque all over", picture(20, 20, 5, 5, 5, 5, kRed, 0xff00ff00), 20, 20, {0, 0}, {1, 1}, true},
        {"one colour all over", picture(64, 64, 0, 0, 63, 63), 4, 4, {0, 0}, {1, 1}, true},
    };
    for (Case& c : cases) {
        cropToContent(c.image);
        EXPECT_EQ(c.image.width, c.width) << c.what;
        EXPECT_EQ(c.image.height, c.height) << c.what;
        EXPECT_EQ(c.image.pixels.size(), static_cast<size_t>(c.width) * c.height) << c.what;
        EXPECT_NEAR(c.image.contentMin.x, c.contentMin.x, 1e-6f) << c.what;
        EXPECT_NEAR(c.image.contentMin.y, c.contentMin.y, 1e-6f) << c.what;
        EXPECT_NEAR(c.image.contentMax.x, c.contentMax.x, 1e-6f) << c.what;
        EXPECT_NEAR(c.image.contentMax.y, c.contentMax.y, 1e-6f) << c.what;
        EXPECT_EQ(c.image.opaque, c.opaque) << c.what;
    }
}

TEST(PicturePixelsTest, TheCutKeepsTheContentAndAClearRim) {
    PictureImage image = picture(100, 40, 20, 10, 59, 19);
    cropToContent(image);
    // The indices below use 42 as the row length, so a wrong width must stop the test here.
    ASSERT_EQ(image.width, 42);
    EXPECT_EQ(image.pixels[0], kClear);                       // the rim
    // The cut starts at (19, 9), which moves the content's corner from (20, 10) to (1, 1).
    EXPECT_EQ(image.pixels[1 * 42 + 1], kRed);                // the content's corner
    EXPECT_EQ(image.pixels[10 * 42 + 40], kRed);              // its far corner
    EXPECT_EQ(image.pixels[11 * 42 + 41], kClear);
}
}  // namespace
