#include "platform/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/render/render_context.h"
#include "platform/time/time.h"

REGISTER_RECORD(AnimKey);

void AnimKey::describe(Describer<AnimKey>& d) {
    DESCRIBE_FIELDS(d, t, offset, scale, rotation, alpha);
}

REGISTER_RECORD(AnimClip);

void AnimClip::describe(Describer<AnimClip>& d) {
    DESCRIBE_FIELDS(d, name, frames, framesOf, fps, frameLoop, duration, keys, label, labelColor, labelSize);
}

REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::describe(Describer<SkeletonAnimation>& d) {
    DESCRIBE_FIELDS(d, animations, defaultAnimation, defaultLoop, timeScale, mCurrent, mLoop, mTime);
    DESCRIBE_OPS(d, setAnimation, isComplete);
}

float AnimClip::length() const {
    if (duration > 0) return duration;
    float keysEnd = keys.empty() ? 0 : keys.back().t;
    float framesEnd = fps > 0 ? frames.size() / fps : 0;
    return std::max(keysEnd, framesEnd);
}

void SkeletonAnimation::awake() {
    if (!defaultAnimation.empty()) setAnimation(0, defaultAnimation, defaultLoop);
}

const AnimClip* SkeletonAnimation::find(const std::string& name) const {
    for (const AnimClip& c : animations)
        if (c.name == name) return &c;
    return nullptr;
}

bool SkeletonAnimation::setAnimation(int track, std::string name, bool loop) {
    if (track != 0) {
        Log::line(objectName() + ": only track 0 plays animations");
        return false;
    }
    if (!find(name)) {
        Log::line(objectName() + ": no animation \"" + name + "\"");
        return false;
    }
    mCurrent = std::move(name);
    mLoop = loop;
    mTime = 0;
    return true;
}

bool SkeletonAnimation::isComplete() const {
    const AnimClip* c = find(mCurrent);
    return !c || (!mLoop && mTime >= c->length());
}

void SkeletonAnimation::update() { mTime += Time::deltaTime() * timeScale; }

AnimKey SkeletonAnimation::pose(const AnimClip& clip, float t) const {
    if (clip.keys.empty()) return {};
    if (t <= clip.keys.front().t) return clip.keys.front();
    for (size_t i = 1; i < clip.keys.size(); ++i) {
        const AnimKey& a = clip.keys[i - 1];
        const AnimKey& b = clip.keys[i];
        if (t > b.t) continue;
        const float k = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
        return {t, a.offset + (b.offset - a.offset) * k, std::lerp(a.scale, b.scale, k), std::lerp(a.rotation, b.rotation, k),
                std::lerp(a.alpha, b.alpha, k)};
    }
    return clip.keys.back();
}

void SkeletonAnimation::draw(RenderContext& context, const Affine& m) {
    const AnimClip* clip = find(mCurrent);
    if (!clip) return;
    const float len = clip->length();
    float t = mTime;
    if (len > 0) t = mLoop ? std::fmod(mTime, len) : std::min(mTime, len);
    const AnimKey p = pose(*clip, t);
    const Affine local = m * Affine::trs(p.offset, p.rotation, {p.scale, p.scale});
    const Vec2 lo = rect().rectMin(), hi = rect().rectMax();
    Color tint = color;
    tint.a *= p.alpha;
    if (tint.a <= 0) return;
    const AnimClip* shared = clip->frames.empty() && !clip->framesOf.empty() ? find(clip->framesOf) : nullptr;
    const std::vector<Sprite>& frames = shared ? shared->frames : clip->frames;
    if (!frames.empty()) {
        size_t frame = clip->fps > 0 ? static_cast<size_t>(t * clip->fps) : 0;
        frame = clip->frameLoop ? frame % frames.size() : std::min(frame, frames.size() - 1);
        // Growing poses rasterize at powers of two, not at every size they pass.
        const float ppu = context.pixelsPerUnit() * (p.scale > 1 ? std::exp2(std::ceil(std::log2(p.scale))) : 1.0f);
        if (const Texture* tex = frames[frame].texture(context.renderer(), static_cast<int>((hi.x - lo.x) * ppu),
                                                       static_cast<int>((hi.y - lo.y) * ppu))) {
            context.drawPicture(tex, local, lo, hi, tint);
        }
    }
    if (clip->labelSize > 0 && !clip->label.empty()) {
        TextStyle style;
        style.fontSize = clip->labelSize;
        style.color = clip->labelColor * Color{1, 1, 1, tint.a};
        style.outlineWidth = 6;
        mLabel.draw(context, local, lo, hi, clip->label, style);
    }
}
