#include "field/game_header.h"
#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "field/object_trap_life.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(ObjectLeaf);

void ObjectLeaf::describe(Describer<ObjectLeaf>& d) { DESCRIBE_OPS(d, callTouchCheck); }

REGISTER_COMPONENT(ObjectTrap);

void ObjectTrap::describe(Describer<ObjectTrap>& d) {
    DESCRIBE_FIELDS(d, mObjTrapLife);
    DESCRIBE_OPS(d, callTouchCheck);
}

void ObjectTrap::callTouchCheck(Vec3 mPosTmp) {
    if (!isWithinRadius(mPosTmp)) return;
    // A trap always costs a heart; the tap goes on to the bugs.
    if (GameHeader::mGH) --GameHeader::mGH->inHeart;
    if (mObjTrapLife) Resources::instantiate(mObjTrapLife, gameObject());
}

REGISTER_COMPONENT(ObjectTrapLife);

void ObjectTrapLife::describe(Describer<ObjectTrapLife>& d) { DESCRIBE_FIELDS(d, mImg); }

void ObjectTrapLife::start() {
    GrowFade::start();
    mImg = getComponent<Image>();
    if (mImg) mImg->color = {1, 1, 1, 1};
    mRT->anchoredPosition = {0, 0};
    mTimeUpdate = 1;
    gameObject()->setActive(true);
    startGrowing();
}

Graphic* ObjectTrapLife::fadingGraphic() const { return mImg; }

// Hiding would stop the fade before it removes the mark, leaving one hidden
// mark per tap under the trap: the mark goes instead.
void ObjectTrapLife::end() { gameObject()->world()->destroy(gameObject()); }
