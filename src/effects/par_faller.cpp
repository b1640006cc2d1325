/*
 * Moves a particle down by speed times frame time and sends it back to the top once it passes the
 * floor.
 */
#include "effects/par_faller.h"

#include "effects/par_draws.h"
#include "platform/object/describe.h"
#include "platform/random.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(ParFaller);

void ParFaller::describe(Describer<ParFaller>& d) {
    DESCRIBE_FIELDS(d, mSpeedMin, mSpeedMax, mX_Min, mX_Max, mY_Min, mY_Max, mSpeed);
}

void ParFaller::start() {
    setFallPosition(parDrawPoint(mX_Min, mX_Max, mY_Min, mY_Max));
    drawFall();
}

void ParFaller::update() {
    Vec2 p = fallPosition();
    p.y -= mSpeed * Time::deltaTime();
    if (p.y < mY_Min) {
        // The speed is drawn before the column; swapping the two would change what a seeded run
        // shows.
        drawFall();
        p.x = Random::range(mX_Min, mX_Max);
        p.y = mY_Max;
    }
    setFallPosition(p);
}

void ParFaller::drawFall() { mSpeed = Random::range(mSpeedMin, mSpeedMax); }
