/*
 * Plays one named clip at a time: picture frames, a moving pose and a label on one clock.
 * setAnimation picks the clip and zeroes mTime, update adds to it, and draw turns it into clip
 * time, pose and frame. listPictures goes through the clips without playing them and gathers
 * picture sizes for their poses, so its frame timing must agree with draw.
 */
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

// A set duration wins, otherwise the longer of keys and frames: 12 frames at 24 fps give 0.5, and
// keys ending at 0.8 make it 0.8. Frames borrowed through framesOf do not count.
float AnimClip::length() const {
    if (duration > 0) return duration;
    float keysEnd = keys.empty() ? 0 : keys.back().t;
    float framesEnd = fps > 0 ? frames.size() / fps : 0;
    return std::max(keysEnd, framesEnd);
}

void SkeletonAnimation::awake() {
    if (!defaultAnimation.empty()) setAnimation(0, defaultAnimation, defaultLoop);
}

// The first match wins. The pointer goes into animations and is good only until that list changes;
// the current clip is therefore looked up by name.
const AnimClip* SkeletonAnimation::find(const std::string& name) const {
    for (const AnimClip& c : animations)
        if (c.name == name) return &c;
    return nullptr;
}

// A refused call leaves the running clip as it is; naming the running clip again restarts it.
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
    // A missing clip counts as complete, so a wait for the end does not hang on it; a looping clip
    // that exists is never complete.
    return !c || (!mLoop && mTime >= c->length());
}

// Not wrapped here: isComplete compares the full time with the length, and clipTime wraps or
// clamps it on reading.
void SkeletonAnimation::update() { mTime += Time::deltaTime() * timeScale; }

// Keys must be sorted by t. Outside their range the nearest end pose holds; without keys the
// default AnimKey applies.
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

const std::vector<Sprite>& SkeletonAnimation::framesFor(const AnimClip& clip) const {
    // Own frames come first. Borrowing goes one step only: the named clip's framesOf is not
    // followed, and an unknown name gives the empty own list.
    const AnimClip* shared = clip.frames.empty() && !clip.framesOf.empty() ? find(clip.framesOf) : nullptr;
    return shared ? shared->frames : clip.frames;
}

// Finds the span of clip time in which a frame shows; false if it is not reached. Five frames at
// 10 fps in a 1 second clip: frame 2 spans 0.2 to 0.3, and the last, which draw holds, 0.4 to 1.
// With frameLoop they come round again, so each gets the whole clip as its span.
bool SkeletonAnimation::frameTimes(const AnimClip& clip, size_t frame, size_t count, float& from, float& to) const {
    const float len = clip.length();
    from = 0, to = len;
    if (clip.fps <= 0) return frame == 0;            // the first frame only
    if (clip.frameLoop && count / clip.fps < len) return true;  // frames come round again
    from = frame / clip.fps;
    if (from > len) return false;
    if (clip.frameLoop || frame + 1 < count) to = std::min(len, (frame + 1) / clip.fps);
    return true;
}

void SkeletonAnimation::listPictures(const RenderContext& context, const Affine& m, std::vector<SpriteSize>& out) const {
    const Vec2 size = rect().rectMax() - rect().rectMin();
    const float base = RenderContext::matrixScale(m);
    for (const AnimClip& clip : animations) {
        const std::vector<Sprite>& frames = framesFor(clip);
        for (size_t i = 0; i < frames.size(); ++i) {
            float from = 0, to = 0;
            if (!frameTimes(clip, i, frames.size(), from, to)) continue;
            // Poses are linear between keys: the extremes lie at the ends or at keys.
            float low = pose(clip, from).scale, high = low;
            const float end = pose(clip, to).scale;
            low = std::min(low, end), high = std::max(high, end);
            for (const AnimKey& k : clip.keys)
                if (k.t > from && k.t < to) low = std::min(low, k.scale), high = std::max(high, k.scale);
            // Every raster scale between the smallest pose's and the largest's;
            // past eight times its size a pose is rasterized when drawn, if ever.
            const float last = std::min(8.0f, RenderContext::rasterScale(base * high));
            // From 1 to 4 this lists 1, 2 and 4; if the smallest is already past 8, it lists
            // nothing.
            for (float f = RenderContext::rasterScale(base * low); f <= last; f *= 2) {
                SpriteSize need{frames[i]};
                context.pictureSize(size, f, need.width, need.height);
                out.push_back(std::move(need));
            }
        }
    }
}

float SkeletonAnimation::clipTime(const AnimClip& clip) const {
    const float len = clip.length();
    // With length 1.5 and mTime 4, a looping clip is at 1 and one that does not loop rests at 1.5.
    return len > 0 ? (mLoop ? std::fmod(mTime, len) : std::min(mTime, len)) : mTime;
}

TextStyle SkeletonAnimation::labelStyle(const AnimClip& clip, float alpha) {
    TextStyle style;
    style.fontSize = clip.labelSize;
    style.color = clip.labelColor * Color{1, 1, 1, alpha};
    style.outlineWidth = 6;
    return style;
}

void SkeletonAnimation::prepareTexts(RenderContext& context, const Affine& m) {
    const AnimClip* clip = find(mCurrent);
    if (!clip || clip->labelSize <= 0 || clip->label.empty()) return;
    const AnimKey p = pose(*clip, clipTime(*clip));
    const Affine local = m * Affine::trs(p.offset, p.rotation, {p.scale, p.scale});
    // Passes the same transform, rectangle and text as draw; the style differs in alpha only, full
    // here and faded there.
    mLabel.prepare(context, local, rect().rectMin(), rect().rectMax(), clip->label, labelStyle(*clip, 1));
}

void SkeletonAnimation::draw(RenderContext& context, const Affine& m) {
    const AnimClip* clip = find(mCurrent);
    if (!clip) return;
    const float t = clipTime(*clip);
    const AnimKey p = pose(*clip, t);
    const Affine local = m * Affine::trs(p.offset, p.rotation, {p.scale, p.scale});
    const Vec2 lo = rect().rectMin(), hi = rect().rectMax();
    Color tint = color;
    tint.a *= p.alpha;
    if (tint.a <= 0) return;
    const std::vector<Sprite>& frames = framesFor(*clip);
    if (!frames.empty()) {
        size_t frame = clip->fps > 0 ? static_cast<size_t>(t * clip->fps) : 0;
        // At the end of a clip the index can be one past the last: 0.5 * 24 is 12 with 12 frames,
        // held at 11.
        frame = clip->frameLoop ? frame % frames.size() : std::min(frame, frames.size() - 1);
        int w = 0, h = 0;
        // The pose's scale is part of local, so the size asked for follows the pose.
        context.pictureSize(hi - lo, RenderContext::matrixScale(local), w, h);
        if (const Texture* tex = frames[frame].texture(context.renderer(), w, h)) context.drawPicture(tex, local, lo, hi, tint);
    }
    if (clip->labelSize > 0 && !clip->label.empty()) mLabel.draw(context, local, lo, hi, clip->label, labelStyle(*clip, tint.a));
}
