#pragma once
#include "platform/math.h"

// The random draws the particles share, each through the platform's Random
// in a fixed order so that a seeded run repeats.

// Red, green, blue and alpha in turn, each between that channel of b and of e.
Color parDrawColor(Color b, Color e);
// x between xMin and xMax, then y between yMin and yMax.
Vec2 parDrawPoint(float xMin, float xMax, float yMin, float yMax);
