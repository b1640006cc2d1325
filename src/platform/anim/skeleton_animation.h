#pragma once
#include <string>
#include <vector>

#include "platform/object/record.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_drawer.h"

// One pose of an animation at a time: offset (canvas units), uniform scale,
// rotation (degrees) and alpha. Poses between keys are interpolated.
struct AnimKey {
    float t = 0;
    Vec2 offset;
    float scale = 1;
    float rotation = 0;
    float alpha = 1;

    RECORD(AnimKey);
};

// A named animation: a sequence of pictures at a frame rate, simple keyed
// transforms, and an optional label drawn in the game's font (banners).
struct AnimClip {
    std::string name;
    std::vector<Sprite> frames;
    std::string framesOf;  // no frames of its own: draws those of the clip of this name
    float fps = 12;
    bool frameLoop = true;  // frames repeat over the clip; false: the last one holds
    float duration = 0;  // 0: the frames' length, or the last key's time
    std::vector<AnimKey> keys;
    std::string label;
    Color labelColor{1, 1, 1, 1};
    float labelSize = 0;  // 0: no label

    RECORD(AnimClip);
    float length() const;
};

// Stands in for 2D skeleton animation: named animations set on track 0,
// looping or not, played at a speed. A one-shot animation holds its last pose.
class SkeletonAnimation : public Graphic {
    COMPONENT(SkeletonAnimation)
public:
    std::vector<AnimClip> animations;
    std::string defaultAnimation;  // played from creation
    bool defaultLoop = true;
    float timeScale = 1;

    SkeletonAnimation() { raycastTarget = false; }

    // Sets the animation of a track (only track 0 exists); false for an unknown name.
    bool setAnimation(int track, std::string name, bool loop);
    const std::string& currentAnimation() const { return mCurrent; }
    bool isComplete() const;
    const AnimClip* find(const std::string& name) const;

    void draw(RenderContext& context, const Affine& canvasMatrix) override;
    void prepareTexts(RenderContext& context, const Affine& canvasMatrix) override;
    void listPictures(const RenderContext& context, const Affine& canvasMatrix, std::vector<SpriteSize>& out) const override;
    bool showsAtOpen() const override { return !defaultAnimation.empty(); }

protected:
    void awake() override;
    void update() override;

private:
    std::string mCurrent;
    bool mLoop = false;
    float mTime = 0;
    TextDrawer mLabel;
    AnimKey pose(const AnimClip& clip, float t) const;
    // The time within the clip (looped or held at its end).
    float clipTime(const AnimClip& clip) const;
    static TextStyle labelStyle(const AnimClip& clip, float alpha);
    // A clip's own frames, or those of the clip it names.
    const std::vector<Sprite>& framesFor(const AnimClip& clip) const;
    // The clip times from..to within which frame `frame` of `count` shows;
    // false when it never does.
    bool frameTimes(const AnimClip& clip, size_t frame, size_t count, float& from, float& to) const;
};
