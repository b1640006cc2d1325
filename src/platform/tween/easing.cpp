/*
 * Maps a time fraction to eased progress through tweeny's curves over 0 to 1, pinning both ends so
 * that a fraction outside the range gives exactly 0 or 1.
 */
#include "platform/tween/easing.h"

#include <cstring>
#include <tweeny/easing.h>

float applyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    // Snap the end exactly: the exponential curve only approaches it.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutBack: return tweeny::easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return tweeny::easing::bounceOut.run(t, 0.0f, 1.0f);
        // Shares the return after the switch, which also gives a value outside the enum a defined
        // result.
        case Ease::OutExpo: break;
    }
    return tweeny::easing::exponentialOut.run(t, 0.0f, 1.0f);
}

Ease easeByName(const char* name) {
    if (std::strcmp(name, "linear") == 0) return Ease::Linear;
    if (std::strcmp(name, "easeOutBack") == 0) return Ease::OutBack;
    if (std::strcmp(name, "easeOutBounce") == 0) return Ease::OutBounce;
    return Ease::OutExpo;
}
