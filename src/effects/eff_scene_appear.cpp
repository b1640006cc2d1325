#include "effects/eff_scene_appear.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(EffSceneAppear);

namespace {
// Below half a step of 8-bit colour the overlay draws nothing: it is clear.
// (Sixty steps of 1/60 s leave a float a hair above 0, a frame too late.)
constexpr float kClearAlpha = 0.5f / 255;
}  // namespace

void EffSceneAppear::describe(Describer<EffSceneAppear>& d) { DESCRIBE_FIELDS(d, mImage, anpha); }

void EffSceneAppear::start() {
    mImage = getComponent<Image>();
    anpha = 1;
}

void EffSceneAppear::update() {
    anpha -= Time::deltaTime();
    if (anpha < kClearAlpha) {
        gameObject()->world()->destroy(gameObject());
        return;
    }
    if (mImage) mImage->setColor({0, 0, 0, anpha});
}
