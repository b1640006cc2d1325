#include "core/game_header.h"
#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "field/object_trap_life.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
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

void ObjectTrapLife::describe(Describer<ObjectTrapLife>& d) {
    DESCRIBE_FIELDS(d, mImg, mRT, mTimeUpdate, mScaleFrom, mScaleTo, mTimeAni);
    DESCRIBE_OPS(d, updateAni, updateColor, scaleFinish, colorFinish);
}

void ObjectTrapLife::start() {
    mTimeAni = 0.5f;
    mScaleFrom = 0.01f;
    mScaleTo = 1;
    mImg = getComponent<Image>();
    mRT = &rect();
    if (mImg) mImg->color = {1, 1, 1, 1};
    mRT->anchoredPosition = {0, 0};
    mTimeUpdate = 1;
    gameObject()->setActive(true);
    TweenParams grow;
    grow.from = Vec3{mScaleFrom, mScaleFrom, 1};
    grow.to = Vec3{mScaleTo, mScaleTo, 1};
    grow.duration = mTimeAni;
    grow.ease = Ease::OutBack;
    grow.onUpdate = "updateAni";
    grow.onComplete = "scaleFinish";
    Tweener::main().start(this, grow);
}

void ObjectTrapLife::update() {
    mTimeUpdate -= Time::deltaTime();
    // Hiding would stop the fade before it removes the mark, leaving one
    // hidden mark per tap under the trap: the mark goes instead.
    if (mTimeUpdate < 0) gameObject()->world()->destroy(gameObject());
}

void ObjectTrapLife::updateAni(Vec3 mP) { rect().localScale = mP; }

void ObjectTrapLife::updateColor(Color mC) {
    if (mImg) mImg->color = mC;
}

void ObjectTrapLife::scaleFinish() {
    TweenParams fade;
    fade.from = Color{1, 1, 1, 1};
    fade.to = Color{1, 1, 1, 0};
    fade.duration = mTimeAni;
    fade.ease = Ease::OutBack;
    fade.onUpdate = "updateColor";
    fade.onComplete = "colorFinish";
    Tweener::main().start(this, fade);
}

void ObjectTrapLife::colorFinish() { gameObject()->world()->destroy(gameObject()); }
