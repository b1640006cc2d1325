#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.h"
#include "platform/scene/assets.h"
#include "platform/ui/rich_text.h"

REGISTER_COMPONENT(Text);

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
}  // namespace

void Text::draw(RenderContext& context, const Affine& m) {
    if (text.empty() || color.a <= 0) return;
    const float ppu = context.pixelsPerUnit() *
                      std::max(1.0f, std::sqrt(m.a * m.a + m.b * m.b));
    const Vec2 lo = rect().rectMin(), hi = rect().rectMax();
    TextRequest req;
    req.fontFile = Assets::path(font);
    // The texture is built opaque; the colour's alpha is applied when drawing.
    const Color opaque{color.r, color.g, color.b, 1};
    req.spans = richText ? parseRichText(text, opaque) : std::vector<TextSpan>{{text, opaque}};
    req.pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * ppu)));
    req.wrapWidth = wrap ? std::max(1, static_cast<int>((hi.x - lo.x) * ppu)) : 0;
    req.align = horizontalOf(alignment);
    req.outlinePixels = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    req.outlineColor = outlineColor;
    req.lineSpacing = lineSpacing;
    std::string key = req.fontFile + "|" + std::to_string(req.pixelSize) + "|" + std::to_string(req.wrapWidth) + "|" +
                      std::to_string(req.align) + "|" + std::to_string(req.outlinePixels) + "|" +
                      std::to_string(lineSpacing);
    for (const TextSpan& s : req.spans)
        key += "|" + s.text + "#" + std::to_string(s.color.r) + std::to_string(s.color.g) + std::to_string(s.color.b);
    key += "|" + std::to_string(outlineColor.r) + std::to_string(outlineColor.g) + std::to_string(outlineColor.b) +
           std::to_string(outlineColor.a);
    if (key != mTextureKey || !mTexture) {
        mTexture = context.renderer().renderText(req);
        mTextureKey = key;
    }
    if (!mTexture) return;
    // Texture size in canvas units, shrunk to the rectangle when asked.
    float w = mTexture->width / ppu, h = mTexture->height / ppu;
    if (bestFit) {
        const float k = std::min({1.0f, (hi.x - lo.x) / std::max(w, 1e-3f), (hi.y - lo.y) / std::max(h, 1e-3f)});
        w *= k;
        h *= k;
    }
    const int ha = horizontalOf(alignment), va = verticalOf(alignment);
    const float x0 = ha < 0 ? lo.x : (ha > 0 ? hi.x - w : (lo.x + hi.x - w) * 0.5f);
    const float y0 = va > 0 ? hi.y - h : (va < 0 ? lo.y : (lo.y + hi.y - h) * 0.5f);
    const Vec2 corners[4] = {m.apply({x0, y0}), m.apply({x0 + w, y0}), m.apply({x0 + w, y0 + h}), m.apply({x0, y0 + h})};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    context.drawQuad(mTexture.get(), corners, uv, {1, 1, 1, color.a});
}
