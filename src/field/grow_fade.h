#pragma once

class Component;

// The grow-then-fade of a short-lived mark or pop-up. The grow tweens the
// scale from `from` to `to` through the owner's updateAni, then calls its
// scaleFinish; the fade tweens white to clear through updateColor, then
// calls colorFinish. Both ease out with a small overshoot.
void startGrow(Component* owner, float from, float to, float seconds);
void startFade(Component* owner, float seconds);
