// Two files of one unit that each define a static clamp.
#include "thing.h"

static int clamp01(int v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

int Thing::run() {
    static int calls = 0;  // local to the function: no clash
    return clamp01(++calls);
}
