#include "platform/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <vector>


float RenderContext::matrixScale(const Affine& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

float RenderContext::rasterScale(float scale) {
    constexpr float kSlack = 1.5f;
    if (scale <= kSlack) return 1.0f;
    return std::exp2(std::ceil(std::log2(scale / kSlack)));
}

void RenderContext::pictureSize(Vec2 size, float scale, int& width, int& height) const {
    const float ppu = mFit.scale * rasterScale(scale);
    width = static_cast<int>(std::ceil(std::fabs(size.x) * ppu));
    height = static_cast<int>(std::ceil(std::fabs(size.y) * ppu));
}

void RenderContext::drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color color) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {mFit.canvasToScreen(corners[i]), color, uv[i]};
    // Unturned quads (most of the screen) go the fast way.
    const bool upright = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                         v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                         v[0].position.x < v[1].position.x && v[3].position.y < v[0].position.y;
    if (upright) {
        mRenderer.drawRect(texture, v[3].position, v[1].position, uv[3], uv[1], color);
        return;
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    mRenderer.drawTriangles(texture, v, 4, indices, 6);
}

void RenderContext::drawPicture(const Texture* texture, const Affine& m, Vec2 lo, Vec2 hi, Color color, Vec2 uvMin,
                                Vec2 uvMax) {
    const Vec2 corners[4] = {m.apply({lo.x, lo.y}), m.apply({hi.x, lo.y}), m.apply({hi.x, hi.y}), m.apply({lo.x, hi.y})};
    const Vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    drawQuad(texture, corners, uv, color);
}

void RenderContext::drawFan(const Texture* texture, Vec2 center, Vec2 centerUv, const Vec2* rim, const Vec2* rimUv,
                            int count, Color color) {
    if (count < 2) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.push_back({mFit.canvasToScreen(center), color, centerUv});
    for (int i = 0; i < count; ++i) v.push_back({mFit.canvasToScreen(rim[i]), color, rimUv[i]});
    for (int i = 1; i < count; ++i) idx.insert(idx.end(), {0, i, i + 1});
    mRenderer.drawTriangles(texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}
