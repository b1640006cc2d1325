/*
 * Draws random colours and points, one component per statement, because C++ leaves the evaluation
 * order of function arguments unspecified.
 */
#include "effects/par_draws.h"

#include "platform/random.h"

Color parDrawColor(Color b, Color e) {
    Color c;
    c.r = Random::range(b.r, e.r);
    c.g = Random::range(b.g, e.g);
    c.b = Random::range(b.b, e.b);
    c.a = Random::range(b.a, e.a);
    return c;
}

Vec2 parDrawPoint(float xMin, float xMax, float yMin, float yMax) {
    Vec2 p;
    p.x = Random::range(xMin, xMax);
    p.y = Random::range(yMin, yMax);
    return p;
}
