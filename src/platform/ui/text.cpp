/*
 * A label that hands its rectangle, text and look to its TextDrawer, which keeps the rendered
 * texture between frames.
 */
#include "platform/ui/text.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(Text);

void Text::describe(Describer<Text>& d) {
    DESCRIBE_FIELDS(d, text, fontSize, alignment, richText, wrap, bestFit, outlineWidth, outlineColor, lineSpacing,
                    font);
    DESCRIBE_OPS(d, setText);
}

TextStyle Text::style() const {
    // Filled by position, so the order must match TextStyle's fields; swapping two of the same
    // type would still compile.
    return {fontSize, color, alignment, richText, wrap, bestFit, outlineWidth, outlineColor, lineSpacing, font};
}

void Text::draw(RenderContext& context, const Affine& m) {
    mDrawer.draw(context, m, rect().rectMin(), rect().rectMax(), text, style());
}

void Text::prepareTexts(RenderContext& context, const Affine& m) {
    mDrawer.prepare(context, m, rect().rectMin(), rect().rectMax(), text, style());
}
