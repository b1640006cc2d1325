/*
 * Keeps touch and dead marks on screen until their image is switched off, which each mark checks
 * every frame. There is no timer here: how long a mark lasts depends on what disables the image.
 */
#include "field/marks.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/random.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(GameObjTouch);
REGISTER_COMPONENT(GameObjDead);

void GameObjTouch::describe(Describer<GameObjTouch>& d) { DESCRIBE_FIELDS(d, mImg); }

void GameObjDead::describe(Describer<GameObjDead>& d) { DESCRIBE_FIELDS(d, mImg); }

namespace {
// A mark's template switches its image off when the mark has played.
void removeWhenImageIsOff(Component* mark, const Image* img) {
    // A mark without an Image is left alone and stays.
    if (img && !img->enabled()) mark->gameObject()->world()->destroy(mark->gameObject());
}
}  // namespace

void GameObjTouch::start() { mImg = getComponent<Image>(); }

void GameObjTouch::update() { removeWhenImageIsOff(this, mImg); }

void GameObjDead::start() {
    mImg = getComponent<Image>();
    // A random turn keeps dead marks of the same picture from looking alike.
    rect().setRotation(static_cast<float>(Random::range(0, 360)));
    gameObject()->setAsFirstSibling();  // beneath the bugs
}

void GameObjDead::update() { removeWhenImageIsOff(this, mImg); }
