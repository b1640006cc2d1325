#pragma once
#include <string>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

// A picture stretched over its rectangle, tinted by its colour. A filled
// image shows only part of the picture: "horizontal" from the left (origin
// 1: from the right), "vertical" from the bottom (origin 1: from the top), or
// "radial" clockwise from the top, by fillAmount 0..1.
class Image : public Graphic {
    COMPONENT(Image)
public:
    Sprite sprite;
    std::string fillMethod = "none";
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void setFillAmount(float amount) { fillAmount = amount; }
    void setSprite(Sprite s) { sprite = std::move(s); }
    void draw(RenderContext& context, const Affine& canvasMatrix) override;
    void listPictures(const RenderContext& context, const Affine& canvasMatrix, std::vector<SpriteSize>& out) const override;

private:
    // The rectangle the picture covers (fitted when preserving its aspect).
    void pictureRect(const RenderContext& context, Vec2& lo, Vec2& hi) const;
    void drawRadial(RenderContext& context, const Affine& m, const Texture* tex, Vec2 lo, Vec2 hi) const;
};
