/*
 * Maps shapes from canvas space to screen pixels and hands them to the renderer, as rectangles
 * where it can and as triangles otherwise. A picture is first cut to the content its texture
 * holds, then drawn as a quad or, when it covers the canvas, over the canvas and again, dimmed, in
 * the bars. mClipped holds from beginCanvas to endCanvas, so that drawing in the bars can lift the
 * clip and put it back.
 */
#include "platform/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Lengths are taken, so a pure rotation gives 1 and mirroring changes nothing.
float RenderContext::matrixScale(const Affine& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

float RenderContext::rasterScale(float scale) {
    constexpr float kSlack = 1.5f;
    if (scale <= kSlack) return 1.0f;
    // Rounds up to the power of two that leaves the picture enlarged at most 1.5 times: 2 and 3
    // both give 2, 3.1 gives 4. Zero and negative scales have returned above, before the
    // logarithm.
    return std::exp2(std::ceil(std::log2(scale / kSlack)));
}

void RenderContext::pictureSize(Vec2 size, float scale, int& width, int& height) const {
    const float ppu = mFit.scale * rasterScale(scale);
    // Negative sizes count by magnitude, and rounding up keeps a thin but nonzero side at one
    // pixel or more.
    width = static_cast<int>(std::ceil(std::fabs(size.x) * ppu));
    height = static_cast<int>(std::ceil(std::fabs(size.y) * ppu));
}

void RenderContext::beginCanvas() {
    mRenderer.clip(mFit.canvasPixels());
    mClipped = true;
}

void RenderContext::endCanvas() {
    // The clip must go first, as the shadows lie outside the canvas.
    mRenderer.unclip();
    mClipped = false;
    drawEdgeShadows();
}

void RenderContext::drawEdgeShadows() {
    const ScreenRect c = mFit.canvasPixels();
    const Vec2 size = c.bottomRight - c.topLeft;
    const float width = std::max(1.0f, std::round(kEdgeShadowWidth * mFit.scale));
    if (c.topLeft.x > 0) drawEdgeShadow(c.topLeft, {0, size.y}, {-width, 0});
    if (c.bottomRight.x < mFit.windowWidth) drawEdgeShadow({c.bottomRight.x, c.topLeft.y}, {0, size.y}, {width, 0});
    if (c.topLeft.y > 0) drawEdgeShadow(c.topLeft, {size.x, 0}, {0, -width});
    if (c.bottomRight.y < mFit.windowHeight) drawEdgeShadow({c.topLeft.x, c.bottomRight.y}, {size.x, 0}, {0, width});
}

void RenderContext::drawEdgeShadow(Vec2 edge, Vec2 along, Vec2 out) {
    const Color dark{0, 0, 0, kEdgeShadowAlpha}, clear{0, 0, 0, 0};
    const Vertex v[4] = {{edge, dark, {}}, {edge + along, dark, {}}, {edge + along + out, clear, {}}, {edge + out, clear, {}}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    mRenderer.drawTriangles(nullptr, v, 4, indices, 6);
}

void RenderContext::drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color color) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {mFit.canvasToScreen(corners[i]), color, uv[i]};
    // Unturned quads (most of the screen) go the fast way.
    const bool upright = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                         v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                         v[0].position.x < v[1].position.x && v[3].position.y < v[0].position.y;
    if (upright) {
        // The rectangle is built from corners 3 and 1 alone, so uv[0] and uv[2] are dropped and
        // must agree with the other two. Mirrored quads fail the test above and go as triangles.
        mRenderer.drawRect(texture, v[3].position, v[1].position, uv[3], uv[1], color);
        return;
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    mRenderer.drawTriangles(texture, v, 4, indices, 6);
}

void RenderContext::drawPicture(const Texture* texture, const Affine& m, Vec2 lo, Vec2 hi, Color color, Vec2 uvMin,
                                Vec2 uvMax) {
    if (texture && !texture->whole() && !cropToTexture(*texture, lo, hi, uvMin, uvMax)) return;
    const Vec2 corners[4] = {m.apply({lo.x, lo.y}), m.apply({hi.x, lo.y}), m.apply({hi.x, hi.y}), m.apply({lo.x, hi.y})};
    const Vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    // The texture must be whole as well: after cropToTexture a complete picture's uv also runs 0
    // to 1, though the texture holds just its content.
    if ((!texture || texture->whole()) && uvMin == Vec2{0, 0} && uvMax == Vec2{1, 1} && coversCanvas(corners)) {
        // On whole pixels, so that it meets the bars without a seam whichever
        // way a backend rounds a rectangle's edges.
        const ScreenRect canvas = mFit.canvasPixels();
        mRenderer.drawRect(texture, canvas.topLeft, canvas.bottomRight, {0, 0}, {1, 1}, color);
        drawBeyondCanvas(texture, color);
        return;
    }
    drawQuad(texture, corners, uv, color);
}

bool RenderContext::cropToTexture(const Texture& texture, Vec2& lo, Vec2& hi, Vec2& uvMin, Vec2& uvMax) {
    // The rectangle runs lo.x..hi.x as u runs uvMin.x..uvMax.x, and hi.y..lo.y
    // (top to bottom) as v runs uvMin.y..uvMax.y; what lies outside the
    // texture's content is clear, so it is left out of the draw.
    const Vec2 from{std::max(uvMin.x, texture.contentMin.x), std::max(uvMin.y, texture.contentMin.y)};
    const Vec2 to{std::min(uvMax.x, texture.contentMax.x), std::min(uvMax.y, texture.contentMax.y)};
    if (from.x >= to.x || from.y >= to.y) return false;
    // The test above also ensures that uvSize is positive on both axes, so the divisions below are
    // never by zero.
    const Vec2 size = hi - lo, uvSize = uvMax - uvMin;
    // y runs up while v runs down: over y 0 to 100, content at v 0.2 to 0.5 ends up at y 50 to 80.
    const Vec2 newLo{lo.x + size.x * (from.x - uvMin.x) / uvSize.x, hi.y - size.y * (to.y - uvMin.y) / uvSize.y};
    const Vec2 newHi{lo.x + size.x * (to.x - uvMin.x) / uvSize.x, hi.y - size.y * (from.y - uvMin.y) / uvSize.y};
    lo = newLo, hi = newHi;
    // Converted last, since the lines above still need uvMin in the picture's uv.
    uvMin = texture.textureUv(from), uvMax = texture.textureUv(to);
    return true;
}

bool RenderContext::coversCanvas(const Vec2 corners[4]) const {
    // Within a tenth of a pixel, so layout arithmetic does not matter but a
    // panel a little smaller than the canvas does not count.
    const float slack = 0.1f / mFit.scale;
    const Vec2 want[4] = {{-kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f}, {kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f},
                          {kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}, {-kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}};
    // Corners are compared in order, so a mirrored or half-turned picture does not count.
    for (int i = 0; i < 4; ++i)
        if (std::fabs(corners[i].x - want[i].x) > slack || std::fabs(corners[i].y - want[i].y) > slack) return false;
    return true;
}

void RenderContext::drawBeyondCanvas(const Texture* texture, Color color) {
    ScreenRect bars[2];
    const int count = mFit.bars(bars);
    if (count == 0) return;
    const ScreenRect cover = mFit.cover();
    const Vec2 size = cover.bottomRight - cover.topLeft;
    // Spreads the picture over the cover rectangle: with cover from x 0 to 1000, a bar from 0 to
    // 100 reads u 0 to 0.1.
    auto uvAt = [&](Vec2 p) { return Vec2{(p.x - cover.topLeft.x) / size.x, (p.y - cover.topLeft.y) / size.y}; };
    const float k = kBeyondCanvasShade;
    const Color shaded{color.r * k, color.g * k, color.b * k, color.a};
    if (mClipped) mRenderer.unclip();
    for (int i = 0; i < count; ++i)
        mRenderer.drawSteadyRect(texture, bars[i].topLeft, bars[i].bottomRight, uvAt(bars[i].topLeft),
                                 uvAt(bars[i].bottomRight), shaded);
    if (mClipped) mRenderer.clip(mFit.canvasPixels());
}

void RenderContext::drawFan(const Texture* texture, Vec2 center, Vec2 centerUv, const Vec2* rim, const Vec2* rimUv,
                            int count, Color color) {
    if (count < 2) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    // A cropped texture holds a clear pixel around its content, which the
    // rim's points beyond the content read.
    auto uv = [&](Vec2 pictureUv) { return texture ? texture->textureUv(pictureUv) : pictureUv; };
    v.push_back({mFit.canvasToScreen(center), color, uv(centerUv)});
    for (int i = 0; i < count; ++i) v.push_back({mFit.canvasToScreen(rim[i]), color, uv(rimUv[i])});
    // Vertex 0 is the centre and the rim starts at 1, so 4 rim points give (0, 1, 2), (0, 2, 3),
    // (0, 3, 4). The fan is left open; a full turn needs the first rim point again at the end.
    for (int i = 1; i < count; ++i) idx.insert(idx.end(), {0, i, i + 1});
    mRenderer.drawTriangles(texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}
