#include "platform/ui/text.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(Text);

void Text::describe(Describer<Text>& d) {
    DESCRIBE_FIELDS(d, text, fontSize, alignment, richText, wrap, bestFit, outlineWidth, outlineColor, lineSpacing,
                    font);
    DESCRIBE_OPS(d, setText);
}

void Text::draw(RenderContext& context, const Affine& m) {
    const TextStyle style{fontSize, color, alignment, richText, wrap, bestFit, outlineWidth, outlineColor, lineSpacing, font};
    mDrawer.draw(context, m, rect().rectMin(), rect().rectMax(), text, style);
}
