#include "platform/ui/text.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(Text);

void Text::describe(Describer<Text>& d) {
    d.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("wrap", &Text::wrap)
        .field("bestFit", &Text::bestFit)
        .field("outlineWidth", &Text::outlineWidth)
        .field("outlineColor", &Text::outlineColor)
        .field("lineSpacing", &Text::lineSpacing)
        .field("font", &Text::font)
        .op("setText", &Text::setText);
}

void Text::draw(RenderContext& context, const Affine& m) {
    const TextStyle style{fontSize, color, alignment, richText, wrap, bestFit, outlineWidth, outlineColor, lineSpacing, font};
    mDrawer.draw(context, m, rect().rectMin(), rect().rectMax(), text, style);
}
