#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/math.h"
#include "platform/object/world_service.h"
#include "platform/tween/easing.h"

enum class LoopType { None, Loop, PingPong };

using TweenValue = std::variant<float, Vec2, Vec3, Color>;

// One value tween: from, to, over a duration (or at a speed), with an easing
// and a loop kind. After each step it calls the owner's operation `onUpdate`
// with the current value, and `onComplete` when a non-looping tween ends.
struct TweenParams {
    TweenValue from = 0.0f;
    TweenValue to = 1.0f;
    float duration = 1.0f;  // seconds of scaled game time
    float speed = 0;        // when above 0: duration = distance / speed
    float delay = 0;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    std::string onUpdate;
    std::string onComplete;
    // A tween normally ends when its owner is disabled. One kept until the
    // owner is destroyed only waits while the owner is inactive and goes on
    // when it is enabled again: the endless UI effects start once and must
    // outlive every hiding of their dialog.
    bool untilDestroyed = false;
};

// Runs every tween of a world once per frame. A tween belongs to its owner
// component: it ends when the owner is destroyed, and when it is disabled
// unless the tween is kept until destroyed. An inactive owner's tweens wait.
class Tweener : public WorldService {
public:
    static Tweener& main() { return currentService<Tweener>(); }

    int start(Component* owner, TweenParams params);
    void stop(int id);
    void stop(Component* owner);
    bool isRunning(const Component* owner) const;
    void tick(float dt);
    void clear();
    size_t count() const { return mTweens.size(); }

    static TweenValue interpolate(const TweenValue& from, const TweenValue& to, float progress);
    static float distance(const TweenValue& from, const TweenValue& to);

private:
    void componentDisabled(Component* c) override;
    void beforeFree() override;

    struct Running {
        int id;
        Component* owner;
        TweenParams params;
        float elapsed;
        bool done;
    };
    std::vector<Running> mTweens;
    int mNextId = 1;
};
