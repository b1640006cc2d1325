#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/math.h"

// A picture held by the drawing backend.
class Texture {
public:
    virtual ~Texture() = default;
    int width = 0, height = 0;  // pixels
    // The part of the picture the texture holds, in the picture's uv: a
    // picture's clear margins are left out of its texture (render/picture_pixels.h).
    Vec2 contentMin{0, 0}, contentMax{1, 1};
    bool opaque = false;  // every pixel opaque: drawn without blending where it can be
    // One colour all over (a fade, a shade): a backend may fill with the
    // colour instead of sampling the texture.
    bool flat = false;
    Color flatColor{1, 1, 1, 1};

    bool whole() const { return contentMin == Vec2{0, 0} && contentMax == Vec2{1, 1}; }
    // A point of the picture's uv in the texture's own.
    Vec2 textureUv(Vec2 pictureUv) const {
        return {(pictureUv.x - contentMin.x) / (contentMax.x - contentMin.x),
                (pictureUv.y - contentMin.y) / (contentMax.y - contentMin.y)};
    }
};

// A picture file decoded to pixels, before it becomes a texture.
struct PictureImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row after row, not premultiplied
    Vec2 contentMin{0, 0}, contentMax{1, 1};  // as Texture's
    bool opaque = false;
    bool flat = false;  // one colour all over
};

struct Vertex {
    Vec2 position;  // screen pixels
    Color color;
    Vec2 uv;
};

// A run of text in one colour.
struct TextSpan {
    std::string text;
    Color color;
};

struct TextRequest {
    std::string fontFile;  // absolute path
    std::vector<TextSpan> spans;
    int pixelSize = 24;
    int wrapWidth = 0;  // pixels; 0: no wrapping
    int align = 0;      // -1 left, 0 centre, 1 right (within the widest line)
    int outlinePixels = 0;
    Color outlineColor{0, 0, 0, 1};
    float lineSpacing = 1.0f;
};

// The textures a renderer holds: how many, their bytes at four a pixel, the
// most bytes held at once since the start (or the last resetPeak), and how
// many are opaque (drawn without blending where the draw is opaque too).
struct TextureStats {
    int count = 0;
    int64_t bytes = 0;
    int64_t peakBytes = 0;
    int opaque = 0;
};

// What the engine needs of a drawing backend.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void clear(Color color) = 0;
    // A picture file: SVG rasterized at the given pixel size, others at their
    // own. Null, with a log line saying why, for a file that does not read or
    // would cost more than a picture may (render/picture_file.h).
    virtual std::shared_ptr<Texture> loadTexture(const std::string& file, int width, int height) = 0;
    // loadTexture in two halves, for a backend that decodesApart:
    // decodePicture touches no drawing state, so it may run on another
    // thread (false, with `why`, where loadTexture would fail); makeTexture
    // runs where drawing does.
    virtual bool decodesApart() const { return false; }
    virtual bool decodePicture(const std::string& file, int width, int height, PictureImage& out, std::string& why) const {
        (void)file, (void)width, (void)height, (void)out;
        why = "this backend decodes only as it loads";
        return false;
    }
    virtual std::shared_ptr<Texture> makeTexture(const PictureImage& image) { (void)image; return nullptr; }
    // The natural size of a picture file (an SVG's declared size), read
    // without decoding it; false when unreadable.
    virtual bool imageSize(const std::string& file, int& width, int& height) = 0;
    virtual std::shared_ptr<Texture> renderText(const TextRequest& request) = 0;
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count, const int* indices,
                               int indexCount) = 0;
    // An upright textured rectangle in screen pixels, the common case that
    // backends can draw much faster than triangles. uv0 is the texture point at
    // the rectangle's top-left, uv1 at its bottom-right.
    virtual void drawRect(const Texture* texture, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1, Color color) = 0;
    // drawRect for a large picture drawn the same way frame after frame (the
    // bars beside the canvas): a backend that scales slowly may keep the
    // scaled picture from one frame to the next.
    virtual void drawSteadyRect(const Texture* texture, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1, Color color) {
        drawRect(texture, topLeft, bottomRight, uv0, uv1, color);
    }
    // Keeps all drawing inside a rectangle of whole screen pixels, until
    // unclip; a clear still clears the whole window.
    virtual void clip(const ScreenRect& rect) = 0;
    virtual void unclip() = 0;
    virtual void present() = 0;
    // Whether present waits for the display's next refresh (vsync), as far as
    // the backend knows.
    virtual bool presentWaits() const { return false; }
    virtual bool savePng(const std::string& file) = 0;
    virtual TextureStats textureStats() const { return {}; }
    // The peak starts again from what is held now.
    virtual void resetTexturePeak() {}
    // The backend's name for how it draws ("opengl", "software", ...).
    virtual std::string driverName() const { return ""; }
};
