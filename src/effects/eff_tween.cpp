/*
 * Fills in the tween settings that endless effects share; the caller starts the tween.
 */
#include "effects/eff_tween.h"

TweenParams endlessTween(TweenValue from, TweenValue to, LoopType loop, const char* onUpdate) {
    TweenParams p;
    p.from = from;
    p.to = to;
    p.loop = loop;
    p.onUpdate = onUpdate;
    p.untilDestroyed = true;
    return p;
}
