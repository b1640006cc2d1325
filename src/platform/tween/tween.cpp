/*
 * Steps value tweens stored in one vector and reports each new value to the owner by calling a
 * named operation with JSON arguments. start() appends an entry, tick() ages it, eases and
 * interpolates its value and runs the callbacks. Stopping or disabling only marks an entry done;
 * tick() erases marked entries after its loop, so until then they still count in count() but not
 * in isRunning().
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/object/component.h"
#include "platform/object/invoke.h"
#include "platform/object/type_ops.h"

namespace {
// Shapes a value as the callback's single argument: a plain number for a float, an array of its
// parts for the others, such as [x, y] for a Vec2.
Json toJson(const TweenValue& v) {
    struct {
        Json operator()(float f) const { return f; }
        Json operator()(Vec2 p) const { return {p.x, p.y}; }
        Json operator()(Vec3 p) const { return {p.x, p.y, p.z}; }
        Json operator()(Color c) const { return {c.r, c.g, c.b, c.a}; }
    } visitor;
    return std::visit(visitor, v);
}
}  // namespace

TweenValue Tweener::interpolate(const TweenValue& from, const TweenValue& to, float p) {
    // Values of different types cannot be blended, so the tween shows its target from the first
    // step. This check also keeps std::get below from throwing.
    if (from.index() != to.index()) return to;
    return std::visit(
        [&](const auto& a) -> TweenValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            return a + (b - a) * p;
        },
        from);
}

// Straight-line distance in the value's own space, with alpha counting as a fourth axis for
// colours. Mismatched types give 0, which start() turns into a zero duration when a speed is set.
float Tweener::distance(const TweenValue& from, const TweenValue& to) {
    if (from.index() != to.index()) return 0;
    struct {
        float operator()(float a, float b) const { return std::fabs(b - a); }
        float operator()(Vec2 a, Vec2 b) const { return (b - a).length(); }
        float operator()(Vec3 a, Vec3 b) const {
            const Vec3 d = b - a;
            return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
        float operator()(Color a, Color b) const {
            const Color d = b - a;
            return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
        }
    } metric;
    return std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            return metric(a, std::get<T>(to));
        },
        from);
}

int Tweener::start(Component* owner, TweenParams params) {
    // A speed overrides any given duration: from 0 to 300 at speed 600 lasts 0.5 s.
    if (params.speed > 0) params.duration = distance(params.from, params.to) / params.speed;
    const int id = mNextId++;
    mTweens.push_back({id, owner, std::move(params), 0, false});
    return id;
}

void Tweener::stop(int id) {
    for (Running& t : mTweens)
        if (t.id == id) t.done = true;
}

void Tweener::stop(Component* owner) {
    for (Running& t : mTweens)
        if (t.owner == owner) t.done = true;
}

void Tweener::componentDisabled(Component* c) {
    for (Running& t : mTweens)
        if (t.owner == c && !t.params.untilDestroyed) t.done = true;
}

bool Tweener::isRunning(const Component* owner) const {
    return std::any_of(mTweens.begin(), mTweens.end(), [owner](const Running& t) { return t.owner == owner && !t.done; });
}

void Tweener::tick(float dt) {
    // Tweens started by callbacks land beyond this count and take their first step on the next
    // tick. Access is by index because such a push_back may reallocate the vector.
    const size_t count = mTweens.size();
    for (size_t i = 0; i < count; ++i) {
        // An inactive owner's tween is skipped before its time is added, so it later resumes where
        // it paused, delay included.
        if (mTweens[i].done || mTweens[i].owner->isDestroyed() || !mTweens[i].owner->isActiveAndEnabled()) continue;
        Running& t = mTweens[i];
        t.elapsed += dt;
        // Time past the delay carries over: with a delay of 0.5 s and 0.6 s elapsed, the tween is
        // already 0.1 s in.
        const float active = t.elapsed - t.params.delay;
        if (active < 0) continue;
        // A zero or negative duration becomes 0, and each loop kind below avoids dividing by it:
        // None and Loop go straight to the end value, while PingPong stays at the start.
        const float length = t.params.duration > 0 ? t.params.duration : 0;
        float fraction = length > 0 ? active / length : 1.0f;
        bool finished = false, backward = false;
        switch (t.params.loop) {
            case LoopType::None:
                if (fraction >= 1) fraction = 1, finished = true;
                break;
            case LoopType::Loop:
                fraction = length > 0 ? std::fmod(active, length) / length : 1.0f;
                break;
            case LoopType::PingPong: {
                // Odd passes run from the end back to the start, eased the same way.
                const float passes = length > 0 ? active / length : 0;
                // Two passes make one cycle. At 1.25 passes the phase is 1.25, so the tween runs
                // backward with fraction 0.25, a quarter of the way in time from `to` to `from`.
                const float phase = std::fmod(passes, 2.0f);
                backward = phase > 1;
                fraction = backward ? phase - 1 : phase;
                break;
            }
        }
        const TweenValue& a = backward ? t.params.to : t.params.from;
        const TweenValue& b = backward ? t.params.from : t.params.to;
        const TweenValue value = interpolate(a, b, applyEase(t.params.ease, fraction));
        // Copied out because a callback that starts a tween may move the vector's storage and
        // leave `t` dangling.
        Component* owner = t.owner;
        const std::string onUpdate = t.params.onUpdate;
        const std::string onComplete = t.params.onComplete;
        if (finished) t.done = true;
        // The callbacks may start tweens, so `t` is not touched after them.
        if (!onUpdate.empty()) {
            const OpResult r = callOperation(owner, onUpdate, {toJson(value)});
            if (!r.ok) Log::line("tween update failed on " + owner->objectName() + ": " + r.error);
        }
        // Uses the local flag, so completion follows the final update in the same tick even if
        // that update stopped the tween.
        if (finished && !onComplete.empty()) {
            const OpResult r = callOperation(owner, onComplete, {});
            if (!r.ok) Log::line("tween completion failed on " + owner->objectName() + ": " + r.error);
        }
    }
    std::erase_if(mTweens, [](const Running& t) { return t.done; });
}

// Entries hold raw owner pointers that tick() dereferences, so those of destroyed owners must go
// before the components are freed.
void Tweener::beforeFree() {
    std::erase_if(mTweens, [](const Running& t) { return t.owner->isDestroyed(); });
}

void Tweener::clear() { mTweens.clear(); }
