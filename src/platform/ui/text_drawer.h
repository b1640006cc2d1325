#pragma once
#include <memory>
#include <string>

#include "platform/math.h"

class RenderContext;
class Texture;

// How a piece of text looks. Sizes are canvas units. alignment:
// "upper-left" ... "lower-right", with "center" for the middle of both axes.
struct TextStyle {
    float fontSize = 40;
    Color color{1, 1, 1, 1};
    std::string alignment = "center";
    bool richText = true;
    bool wrap = true;
    bool bestFit = true;  // shrink to fit the rectangle rather than overflow
    float outlineWidth = 0;
    Color outlineColor{0.17f, 0.11f, 0.08f, 1};
    float lineSpacing = 1.0f;
    std::string font = "fonts/game.ttf";
};

// Draws text into a rectangle, keeping the rendered texture until the text,
// its look or its pixel size changes. Text past kMaxChars bytes is cut (with
// a log line, once): its texture would cost tens of kilobytes per character.
class TextDrawer {
public:
    static constexpr size_t kMaxChars = 4096;

    void draw(RenderContext& context, const Affine& m, Vec2 lo, Vec2 hi, const std::string& text, const TextStyle& style);
    // Renders the texture draw would use, at any alpha, drawing nothing: a
    // scene waiting for its pictures renders its texts meanwhile, so its first
    // frame does not (tens of milliseconds at phone resolution).
    void prepare(RenderContext& context, const Affine& m, Vec2 lo, Vec2 hi, const std::string& text,
                 const TextStyle& style);

private:
    std::shared_ptr<Texture> mTexture;
    std::string mKey;
    bool mCutReported = false;
    bool mFontRefused = false;
    float mLastScale = 0;  // of the last texture asked for

    float renderScale(float scale);

    // The texture for the text (rendered when it, its look or its pixel size
    // changed), and the pixels per canvas unit it was rendered at.
    const Texture* textureFor(RenderContext& context, const Affine& m, Vec2 lo, Vec2 hi, const std::string& text,
                              const TextStyle& style, float& ppu);
};
