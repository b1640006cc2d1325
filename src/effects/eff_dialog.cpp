/*
 * Tweens a dialog's anchored position from dropFrom to dropTo at each enabling; subclasses change
 * the path by overriding those two.
 */
#include "effects/eff_dialog.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/tween/tween.h"

REGISTER_COMPONENT(EffDialog);

void EffDialog::describe(Describer<EffDialog>& d) {
    DESCRIBE_FIELDS(d, mRT);
    DESCRIBE_OPS(d, MoveRectTranform);
}

void EffDialog::onEnable() {
    mRT = &rect();
    MoveRectTranform(dropFrom());
    TweenParams drop;
    drop.from = dropFrom();
    drop.to = dropTo();
    drop.ease = Ease::OutBounce;  // 1 s, the facility's default
    drop.onUpdate = "MoveRectTranform";
    Tweener::main().start(this, drop);
}

// Back at the start already, the dialog cannot flash at its resting place when it is next shown.
void EffDialog::onDisable() { MoveRectTranform(dropFrom()); }

void EffDialog::MoveRectTranform(Vec2 position) {
    if (mRT) mRT->setAnchoredPosition(position);
}
