#include <gtest/gtest.h>

#include "platform/anim/skeleton_animation.h"
#include "platform/scene/object_builder.h"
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
    ASSERT_TRUE(anim->setAnimation(0, "double", false));
    anim->timeScale = 0.5f;
    for (int i = 0; i < 40; ++i) frame(0.02f);  // 0.8 s at half speed: 0.4 of 0.5
    EXPECT_FALSE(anim->isComplete());
    for (int i = 0; i < 20; ++i) frame(0.02f);
    EXPECT_TRUE(anim->isComplete());
}

TEST_F(SkeletonTest, UnknownNameOrTrackKeepsTheCurrentAnimation) {
    Log::setQuiet(true);
    Log::drain();
    EXPECT_FALSE(anim->setAnimation(0, "rampage", false));
    EXPECT_FALSE(anim->setAnimation(1, "double", false));
    Log::setQuiet(false);
    EXPECT_EQ(anim->currentAnimation(), "idle");
    EXPECT_EQ(Log::drain().size(), 2u);
}
}  // namespace
