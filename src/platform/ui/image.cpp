/*
 * Draws a sprite in its rectangle, whole or cut down by a fill. Both draw() and listPictures()
 * take the area from pictureRect() and the pixel size from the context, so pictures rasterized
 * ahead match the size later drawn. Straight fills shrink the rectangle and its uv range together,
 * while radial ones become a fan of triangles.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/render/render_context.h"
#include "platform/render/renderer.h"

REGISTER_COMPONENT(Image);

void Image::describe(Describer<Image>& d) {
    DESCRIBE_FIELDS(d, sprite, fillMethod, fillAmount, fillOrigin, fillClockwise, preserveAspect);
    DESCRIBE_OPS(d, setFillAmount, setSprite);
}

void Image::pictureRect(const RenderContext& context, Vec2& lo, Vec2& hi) const {
    lo = rect().rectMin(), hi = rect().rectMax();
    int w = 0, h = 0;
    // The full rectangle stands when the aspect is not kept or the sprite cannot tell its natural
    // size.
    if (!preserveAspect || !sprite.naturalSize(context.renderer(), w, h)) return;
    const Vec2 size = hi - lo;
    // The smaller ratio makes the picture fit both ways: 50x50 in a 200x100 rectangle gives min(4,
    // 2) = 2, so it covers 100x100 in the middle.
    const float k = std::min(size.x / w, size.y / h);
    const Vec2 fit{w * k, h * k}, mid = (lo + hi) * 0.5f;
    lo = mid - fit * 0.5f;
    hi = mid + fit * 0.5f;
}

void Image::listPictures(const RenderContext& context, const Affine& m, std::vector<SpriteSize>& out) const {
    if (!sprite) return;
    Vec2 lo, hi;
    pictureRect(context, lo, hi);
    // Sized for the whole picture whatever the fill, as draw() requests it, so a changing fill
    // amount needs no new size.
    SpriteSize need{sprite};
    context.pictureSize(hi - lo, RenderContext::matrixScale(m), need.width, need.height);
    out.push_back(std::move(need));
}

void Image::draw(RenderContext& context, const Affine& m) {
    if (!sprite || color.a <= 0) return;
    Vec2 lo, hi;
    pictureRect(context, lo, hi);
    int w = 0, h = 0;
    context.pictureSize(hi - lo, RenderContext::matrixScale(m), w, h);
    const Texture* tex = sprite.texture(context.renderer(), w, h);
    if (!tex) return;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == "radial") {
        drawRadial(context, m, tex, lo, hi);
        return;
    }
    // uv runs 0..1 left to right and top to bottom.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fillMethod == "horizontal") {
        // Position and uv are cut by the same share so the picture is revealed, not squeezed. With
        // fill 0.25 on x 0..100, origin 0 keeps 0..25 with u 0..0.25, and origin 1 keeps 75..100
        // with u 0.75..1.
        if (fillOrigin == 0) hi.x = lo.x + (hi.x - lo.x) * fill, u1 = fill;
        else lo.x = hi.x - (hi.x - lo.x) * fill, u0 = 1 - fill;
    } else if (fillMethod == "vertical") {
        // v runs downward while y runs upward, so keeping the bottom quarter means v 0.75..1.
        if (fillOrigin == 0) hi.y = lo.y + (hi.y - lo.y) * fill, v0 = 1 - fill;
        else lo.y = hi.y - (hi.y - lo.y) * fill, v1 = fill;
    }
    // A fill of 0 leaves an empty rectangle, and nothing is drawn.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    context.drawPicture(tex, m, lo, hi, color, {u0, v0}, {u1, v1});
}

void Image::drawRadial(RenderContext& context, const Affine& m, const Texture* tex, Vec2 lo, Vec2 hi) const {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const Vec2 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // Rays from the centre, clockwise from straight up, clipped to the rectangle.
    constexpr int kSteps = 48;
    // One more point than slices: fill 0.5 gives 25 points for 24 slices of 7.5 degrees. At least
    // two points keep the division by steps - 1 valid.
    const int steps = std::max(2, static_cast<int>(std::ceil(kSteps * fill)) + 1);
    std::vector<Vec2> rim, rimUv;
    for (int i = 0; i < steps; ++i) {
        const float angle = 6.2831853f * fill * i / (steps - 1) * (fillClockwise ? 1.0f : -1.0f);
        const Vec2 dir{std::sin(angle), std::cos(angle)};
        // A direction nearly parallel to an edge pair gets a huge factor instead of a division by
        // zero, so the other axis decides the minimum.
        const float kx = std::fabs(dir.x) > 1e-6f ? 1.0f / std::fabs(dir.x) : 1e9f;
        const float ky = std::fabs(dir.y) > 1e-6f ? 1.0f / std::fabs(dir.y) : 1e9f;
        const float k = std::min(kx, ky);  // reaches the unit square's edge
        // Straight up gives (0, 1), the middle of the top edge; 45 degrees gives k of about 1.414
        // and so the corner (1, 1).
        const Vec2 unit{dir.x * k, dir.y * k};
        rim.push_back(m.apply({mid.x + unit.x * half.x, mid.y + unit.y * half.y}));
        // Maps -1..1 to 0..1, with y negated because v grows downward: the top edge gets v = 0.
        rimUv.push_back({0.5f + unit.x * 0.5f, 0.5f - unit.y * 0.5f});
    }
    context.drawFan(tex, m.apply(mid), {0.5f, 0.5f}, rim.data(), rimUv.data(), static_cast<int>(rim.size()), color);
}
