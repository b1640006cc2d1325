#include "platform/ui/text_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/render/render_context.h"
#include "platform/ui/rich_text.h"

namespace {
int horizontalOf(const std::string& a) {
    if (a.find("left") != std::string::npos) return -1;
    if (a.find("right") != std::string::npos) return 1;
    return 0;
}
int verticalOf(const std::string& a) {
    if (a.find("upper") != std::string::npos) return 1;
    if (a.find("lower") != std::string::npos) return -1;
    return 0;
}
std::string colorKey(Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// At most `limit` bytes of UTF-8 text, not splitting a character.
std::string_view cutUtf8(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
}  // namespace

float TextDrawer::renderScale(float scale) {
    // A text growing or shrinking (a banner's pop) would be rendered anew at
    // every size it passes, each taking milliseconds at phone resolution: it
    // is rendered at quarter-octave steps instead, the step at or above its
    // scale, and drawn scaled down a little. At rest it is rendered at its
    // own size again, crisp.
    const bool zooming = mLastScale > 0 && scale != mLastScale;
    mLastScale = scale;
    return zooming && scale > 1 ? std::exp2(std::ceil(std::log2(scale) * 4 - 1e-4f) / 4) : scale;
}

void TextDrawer::prepare(RenderContext& context, const Affine& m, Vec2 lo, Vec2 hi, const std::string& text,
                         const TextStyle& style) {
    float ppu = 0;
    textureFor(context, m, lo, hi, text, style, ppu);
}

const Texture* TextDrawer::textureFor(RenderContext& context, const Affine& m, Vec2 lo, Vec2 hi,
                                      const std::string& fullText, const TextStyle& style, float& ppu) {
    if (fullText.empty()) return nullptr;
    if (!Assets::isInside(style.font)) {
        if (!mFontRefused) Log::line("font " + style.font + " is outside the assets folder; the text is not drawn");
        mFontRefused = true;
        return nullptr;
    }
    const std::string text(cutUtf8(fullText, kMaxChars));
    if (text.size() < fullText.size() && !mCutReported) {
        mCutReported = true;
        Log::line("text \"" + std::string(cutUtf8(fullText, 40)) + "...\" cut to " + std::to_string(text.size()) + " of " +
                  std::to_string(fullText.size()) + " bytes");
    }
    ppu = context.pixelsPerUnit() * renderScale(std::max(1.0f, std::sqrt(m.a * m.a + m.b * m.b)));
    TextRequest req;
    req.fontFile = Assets::path(style.font);
    // The texture is built opaque; the colour's alpha is applied when drawing.
    const Color opaque{style.color.r, style.color.g, style.color.b, 1};
    req.spans = style.richText ? parseRichText(text, opaque) : std::vector<TextSpan>{{text, opaque}};
    req.pixelSize = std::max(4, static_cast<int>(std::lround(style.fontSize * ppu)));
    req.wrapWidth = style.wrap ? std::max(1, static_cast<int>((hi.x - lo.x) * ppu)) : 0;
    req.align = horizontalOf(style.alignment);
    req.outlinePixels =
        style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * ppu))) : 0;
    req.outlineColor = style.outlineColor;
    req.lineSpacing = style.lineSpacing;
    std::string key = req.fontFile + "|" + std::to_string(req.pixelSize) + "|" + std::to_string(req.wrapWidth) + "|" +
                      std::to_string(req.align) + "|" + std::to_string(req.outlinePixels) + "|" +
                      std::to_string(req.lineSpacing) + "|" + colorKey(req.outlineColor);
    for (const TextSpan& s : req.spans) key += "|" + s.text + "#" + colorKey(s.color);
    if (key != mKey || !mTexture) {
        mTexture = context.renderer().renderText(req);
        mKey = key;
    }
    return mTexture.get();
}

void TextDrawer::draw(RenderContext& context, const Affine& m, Vec2 lo, Vec2 hi, const std::string& text,
                      const TextStyle& style) {
    if (style.color.a <= 0) return;
    float ppu = 0;
    const Texture* texture = textureFor(context, m, lo, hi, text, style, ppu);
    if (!texture) return;
    // Texture size in canvas units, shrunk to the rectangle when asked.
    float w = texture->width / ppu, h = texture->height / ppu;
    if (style.bestFit) {
        const float k = std::min({1.0f, (hi.x - lo.x) / std::max(w, 1e-3f), (hi.y - lo.y) / std::max(h, 1e-3f)});
        w *= k;
        h *= k;
    }
    const int ha = horizontalOf(style.alignment), va = verticalOf(style.alignment);
    const float x0 = ha < 0 ? lo.x : (ha > 0 ? hi.x - w : (lo.x + hi.x - w) * 0.5f);
    const float y0 = va > 0 ? hi.y - h : (va < 0 ? lo.y : (lo.y + hi.y - h) * 0.5f);
    context.drawPicture(texture, m, {x0, y0}, {x0 + w, y0 + h}, {1, 1, 1, style.color.a});
}
