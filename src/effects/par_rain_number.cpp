/*
 * Applies the shared fall to an object's world position and gives each fall a new scale.
 */
#include "effects/par_rain_number.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"

REGISTER_COMPONENT(ParRainNumber);

void ParRainNumber::describe(Describer<ParRainNumber>& d) { DESCRIBE_FIELDS(d, mScaleMin, mScaleMax); }

Vec2 ParRainNumber::fallPosition() const {
    const Vec3 w = rect().worldPosition();
    return {w.x, w.y};
}

// Each move puts the object at world z 0, whatever depth it had.
void ParRainNumber::setFallPosition(Vec2 p) { rect().setWorldPosition({p.x, p.y, 0}); }

void ParRainNumber::drawFall() {
    // Speed first, then scale: the order fixes which random number each one gets.
    ParFaller::drawFall();
    const float s = Random::range(mScaleMin, mScaleMax);
    rect().setLocalScale({s, s, 1});
}
