#pragma once
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_drawer.h"

// A text label in the game's font, with the colour markup of rich text.
// Sizes are canvas units; see TextStyle for alignment.
class Text : public Graphic {
    COMPONENT(Text)
public:
    std::string text;
    float fontSize = 40;
    std::string alignment = "center";
    bool richText = true;
    bool wrap = true;
    bool bestFit = true;
    float outlineWidth = 0;
    Color outlineColor{0.17f, 0.11f, 0.08f, 1};
    float lineSpacing = 1.0f;
    std::string font = "fonts/game.ttf";

    Text() { raycastTarget = false; }

    void setText(std::string t) { text = std::move(t); }
    void draw(RenderContext& context, const Affine& canvasMatrix) override;
    void prepareTexts(RenderContext& context, const Affine& canvasMatrix) override;

private:
    TextDrawer mDrawer;
    TextStyle style() const;
};
