#pragma once
#include <string>

// What a picture may cost, checked before anything decodes it, so that a
// broken or hostile file is a logged fault instead of a first frame of many
// seconds or gigabytes of pixels: a file of at most Assets::kMaxFileBytes,
// and at most kMaxPictureSide pixels on a side, both as declared (a PNG's
// header, an SVG's size) and as asked for (an SVG rasterized at a size).
// The checks read a few bytes and need no platform library; a backend
// decodes only what passes them.
constexpr int kMaxPictureSide = 4096;

struct PictureFile {
    bool isVector = false;      // an SVG, rasterized at the size it is drawn at
    int width = 0, height = 0;  // declared, in pixels
};

// A PNG's size from its header, or an SVG's (a file named .svg) from its
// root element as the rasterizer takes it: width and height in pixels or in
// absolute units at 96 a inch, else those of its viewBox. False, with the
// reason, for a file that is missing or too large, that is neither, or that
// declares no size or one beyond the limit.
bool readPictureFile(const std::string& file, PictureFile& out, std::string& why);

// Whether an SVG may be rasterized at this pixel size; else the reason.
bool checkRasterSize(int width, int height, std::string& why);
