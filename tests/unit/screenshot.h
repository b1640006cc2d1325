/*
 * Decodes an image into one ARGB8888 surface that at() and over() read directly, so callers check
 * ok() first and keep coordinates inside the picture.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

// A screenshot (a PNG) read back, pixel by pixel, with the brightness of its regions.
class Screenshot {
public:
    explicit Screenshot(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            mPixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Screenshot() {
        if (mPixels) SDL_FreeSurface(mPixels);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool ok() const { return mPixels != nullptr; }
    SDL_Color at(int x, int y) const {
        SDL_Color c{};
        // pitch counts bytes and may include row padding, so a quarter of it is the step between
        // rows in 4-byte pixels.
        SDL_GetRGB(static_cast<const Uint32*>(mPixels->pixels)[y * mPixels->pitch / 4 + x], mPixels->format, &c.r, &c.g,
                   &c.b);
        return c;
    }
    // The weights add up to 1000, so white gives 255; pure red gives 299 * 255 / 1000 = 76.
    static int luma(SDL_Color c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }
    // The mean brightness over x0..x1, y0..y1 (exclusive ends), and its range.
    struct Brightness {
        double mean = 0;
        int lowest = 255, highest = 0;
    };
    // Reads every second pixel both ways, so 0..4 by 0..4 samples four. An empty region gives mean
    // 0, lowest 255 and highest 0.
    Brightness over(int x0, int y0, int x1, int y1) const {
        Brightness b;
        long sum = 0, count = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const int l = luma(at(x, y));
                sum += l, ++count;
                b.lowest = std::min(b.lowest, l), b.highest = std::max(b.highest, l);
            }
        b.mean = count ? static_cast<double>(sum) / count : 0;
        return b;
    }

private:
    SDL_Surface* mPixels = nullptr;
};
