/*
 * Checks two keyed animation components by stepping frames and reading back their state. The
 * fixture builds an object from JSON with a looping default and a one-shot, then hands its
 * SkeletonAnimation to the first three tests. The last test builds an object of its own, where an
 * ImageAnimation poses the rect and the Image beside it.
 */
#include <gtest/gtest.h>

#include "platform/anim/image_animation.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/object_builder.h"
#include "platform/ui/image.h"
#include "probe.h"

namespace {
class SkeletonTest : public WorldTest {
protected:
    SkeletonAnimation* anim = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        ObjectBuilder b("test");
        GameObject* go = b.buildOne(jsonOf(R"({"name":"Banner","components":{"SkeletonAnimation":{
            "defaultAnimation":"idle",
            "animations":[{"name":"idle","duration":1},
                          {"name":"double","keys":[{"t":0,"scale":0},{"t":0.5,"scale":1.2}]}]}}})"),
                                    nullptr);
        anim = go->getComponent<SkeletonAnimation>();
    }
};

TEST_F(SkeletonTest, PlaysItsDefaultFromCreationAndLoops) {
    EXPECT_EQ(anim->currentAnimation(), "idle");
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_FALSE(anim->isComplete());
}

TEST_F(SkeletonTest, OneShotCompletesAtItsLengthAndRespectsSpeed) {
    // The JSON gives "double" no duration, so its length comes from its last key, 0.5 s.
    ASSERT_TRUE(anim->setAnimation(0, "double", false));
    anim->timeScale = 0.5f;
    for (int i = 0; i < 40; ++i) frame(0.02f);  // 0.8 s at half speed: 0.4 of 0.5
    EXPECT_FALSE(anim->isComplete());
    // Twenty more frames make 1.2 s, which is 0.6 s at half speed and past the 0.5 s length.
    for (int i = 0; i < 20; ++i) frame(0.02f);
    EXPECT_TRUE(anim->isComplete());
}

TEST_F(SkeletonTest, UnknownNameOrTrackKeepsTheCurrentAnimation) {
    Log::setQuiet(true);
    // Emptied first, so that the two lines counted below can only come from the two refused calls.
    Log::drain();
    EXPECT_FALSE(anim->setAnimation(0, "rampage", false));
    EXPECT_FALSE(anim->setAnimation(1, "double", false));
    Log::setQuiet(false);
    EXPECT_EQ(anim->currentAnimation(), "idle");
    EXPECT_EQ(Log::drain().size(), 2u);
}
// Keyed scale and alpha from the first drawn frame on; after the last key the
// image is switched off, and nothing moves any more.
TEST_F(SkeletonTest, ImageAnimationPosesItsImageThenSwitchesItOff) {
    ObjectBuilder b("test");
    GameObject* go = b.buildOne(jsonOf(R"({"name":"Mark","components":{"Image":{"color":[1,1,1,0.8]},
        "ImageAnimation":{"keys":[{"t":0,"scale":0.5},{"t":0.2,"scale":1},{"t":0.4},{"t":0.5,"alpha":0}]}}})"),
                                nullptr);
    auto* img = go->getComponent<Image>();
    auto* play = go->getComponent<ImageAnimation>();
    const struct {
        float seconds;  // since the clone
        float scale, alpha;
        bool on;
    } steps[] = {{0, 0.5f, 0.8f, true}, {0.1f, 0.75f, 0.8f, true}, {0.45f, 1, 0.4f, true}, {0.5f, 1, 0, false}, {1, 1, 0, false}};
    float t = 0;
    for (const auto& s : steps) {
        // t carries over from step to step. The small slack keeps rounding in the summed 0.05
        // steps from running one frame too many.
        for (; t < s.seconds - 1e-4f; t += 0.05f) frame(0.05f);
        EXPECT_NEAR(go->rect().localScale.x, s.scale, 1e-4) << s.seconds;
        EXPECT_NEAR(img->color.a, s.alpha, 1e-4) << s.seconds;
        EXPECT_EQ(img->enabled(), s.on) << s.seconds;
        EXPECT_EQ(play->isComplete(), !s.on) << s.seconds;
    }
}
}  // namespace
