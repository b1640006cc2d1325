/*
 * Shrinks a decoded picture's pixel buffer in place so that it costs less to hold and draw. A
 * picture of one colour becomes a 4 by 4 patch; otherwise the visible bounds are searched and the
 * rows inside them copied out, with contentMin and contentMax recording where they lay in the full
 * picture.
 */
#include "platform/render/picture_pixels.h"

#include <algorithm>

namespace {
bool clearPixel(uint32_t argb) { return (argb >> 24) == 0; }

// The smallest rectangle holding every pixel that is not clear; false when all are.
bool contentBounds(const PictureImage& image, int& x0, int& y0, int& x1, int& y1) {
    x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        int first = 0;
        while (first < image.width && clearPixel(row[first])) ++first;
        if (first == image.width) continue;
        // Needs no lower bound, since the forward scan has already found a pixel in this row that
        // is not clear.
        int last = image.width - 1;
        while (clearPixel(row[last])) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    return x1 >= 0;
}
}  // namespace

void cropToContent(PictureImage& image) {
    // One colour all over (a shade, a fade): a few pixels scale to any size alike.
    if (image.width * image.height > 16 &&
        std::all_of(image.pixels.begin(), image.pixels.end(), [&](uint32_t p) { return p == image.pixels.front(); })) {
        image.opaque = (image.pixels.front() >> 24) == 0xff;
        image.flat = true;
        image.pixels.assign(16, image.pixels.front());
        image.width = image.height = 4;
        return;
    }
    const int w = image.width, h = image.height;
    image.opaque = std::none_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) != 0xff; });
    int x0, y0, x1, y1;
    if (image.opaque || !contentBounds(image, x0, y0, x1, y1)) return;
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
    const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    // Weighs the pixels kept against seven eighths of the page: of 100 by 100, a 94 by 94 part is
    // left alone (70688 > 70000) while 93 by 93 is cut.
    if (static_cast<long>(cw) * ch * 8 > static_cast<long>(w) * h * 7) return;
    std::vector<uint32_t> kept(static_cast<size_t>(cw) * ch);
    for (int y = 0; y < ch; ++y)
        std::copy_n(image.pixels.begin() + static_cast<long>(y0 + y) * w + x0, cw, kept.begin() + static_cast<long>(y) * cw);
    image.pixels = std::move(kept);
    // Divides by the old size, with x1 and y1 inclusive, hence the + 1 below: columns 19 to 60 of
    // 100 give 0.19 and 0.61.
    image.contentMin = {static_cast<float>(x0) / w, static_cast<float>(y0) / h};
    image.contentMax = {static_cast<float>(x1 + 1) / w, static_cast<float>(y1 + 1) / h};
    image.width = cw, image.height = ch;
}
