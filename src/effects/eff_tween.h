#pragma once
#include "platform/tween/tween.h"

// The tween of an effect that starts once and runs without end: from `from`
// to `to`, again from the start (loop) or back and forth (ping-pong), each
// step to the owner's operation `onUpdate`, kept until the owner is
// destroyed. A pass takes the facility's default of 1 s with ease-out-expo
// unless the caller sets a duration or a speed.
TweenParams endlessTween(TweenValue from, TweenValue to, LoopType loop, const char* onUpdate);
