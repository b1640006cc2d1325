/*
 * A hit first cancels the combo's waiting tap, then advances a stage counter that picks the next
 * crack animation or marks the pane dead.
 */
#include "field/object_glass.h"

#include "field/object_combo.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"

REGISTER_COMPONENT(ObjectGlass);

void ObjectGlass::describe(Describer<ObjectGlass>& d) {
    DESCRIBE_FIELDS(d, inGlass, isDead, mAni);
    DESCRIBE_OPS(d, callTouchCheck);
}

void ObjectGlass::start() {
    PlacedObject::start();
    inGlass = 1;
    isDead = false;
    mAni = getComponent<SkeletonAnimation>();
}

void ObjectGlass::callTouchCheck(Vec3 mPos) {
    if (!isWithinRadius(mPos)) return;
    if (ObjectCombo::mOC) ObjectCombo::mOC->isTouch = false;  // no trap and no bug gets this tap
    static const char* const kCracks[] = {"grass02", "grass03", "grass04", "grass05"};
    // The stage before this tap decides: the first hit reads 1 and plays grass02, the fourth reads
    // 4 and plays grass05, the fifth sets isDead.
    const int stage = inGlass++;
    if (stage >= 1 && stage <= 4) {
        if (mAni) mAni->setAnimation(0, kCracks[stage - 1], true);
    } else if (stage == 5) {
        isDead = true;
    }
}
