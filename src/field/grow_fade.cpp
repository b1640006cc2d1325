#include "field/grow_fade.h"

#include "platform/tween/tween.h"

void startGrow(Component* owner, float from, float to, float seconds) {
    TweenParams grow;
    grow.from = Vec3{from, from, 1};
    grow.to = Vec3{to, to, 1};
    grow.duration = seconds;
    grow.ease = Ease::OutBack;
    grow.onUpdate = "updateAni";
    grow.onComplete = "scaleFinish";
    Tweener::main().start(owner, grow);
}

void startFade(Component* owner, float seconds) {
    TweenParams fade;
    fade.from = Color{1, 1, 1, 1};
    fade.to = Color{1, 1, 1, 0};
    fade.duration = seconds;
    fade.ease = Ease::OutBack;
    fade.onUpdate = "updateColor";
    fade.onComplete = "colorFinish";
    Tweener::main().start(owner, fade);
}
