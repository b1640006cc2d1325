#include "platform/ui/text.h"

REGISTER_COMPONENT(Text);

void Text::draw(RenderContext& context, const Affine& m) {
    const TextStyle style{fontSize, color, alignment, richText, wrap, bestFit, outlineWidth, outlineColor, lineSpacing, font};
    mDrawer.draw(context, m, rect().rectMin(), rect().rectMax(), text, style);
}
