#include <gtest/gtest.h>

#include <cmath>

#include "effects/eff_count_up.h"
#include "effects/eff_rt_scale.h"
#include "platform/json.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/object_builder.h"
#include "platform/time/time.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "probe.h"

namespace {
// Frames of 1/8 s: a binary fraction, so delays and passes end on a frame exactly.
constexpr float kEffStep = 0.125f;

class EffectsTest : public WorldTest {
protected:
    GameObject* build(const std::string& node, GameObject* parent = nullptr) {
        ObjectBuilder b("effects");
        GameObject* go = b.buildOne(jsonOf(node), parent);
        EXPECT_EQ(b.errorCount(), 0) << node;
        return go;
    }
    void run(float seconds, float dt = kEffStep) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) frame(dt);
    }
    static float scaleOf(GameObject* go) { return go->rect().localScale.x; }
};

// The pop-in's whole life as a script: a disabling before the delay cancels
// the pop-in for good (the element stays at its first scale, also once shown
// again, until the new delay has passed); a disabling mid-pop resets it.
TEST_F(EffectsTest, PopInWaitsItsDelayAndADisablingCancelsIt) {
    GameObject* go = build(R"({"name":"Reward","components":{"EffRTScale":
        {"mTimeDelay":0.5,"mTimeAni":0.5,"mScaleFrom":0.2,"mScaleTo":1}}})");
    auto* pop = go->getComponent<EffRTScale>();
    const float early = 0.2f + 0.8f * applyEase(Ease::OutBack, 0.25f);
    const float middle = 0.2f + 0.8f * applyEase(Ease::OutBack, 0.5f);
    enum Act { Wait, Hide, Show };
    const struct {
        Act act;
        float seconds;  // run after the act
        float scale;
    } steps[] = {
        {Wait, 0, 0.2f},        // from its creation on
        {Wait, 0.375f, 0.2f},   // before the delay
        {Hide, 1, 0.2f},        // the pending pop-in never comes
        {Show, 0.375f, 0.2f},   // shown again: a new delay, counted from now
        {Wait, 0.125f, early},  // the delay is over: the pop-in has run one frame
        {Wait, 0.375f, 1},      // ends exactly at the second scale
        {Hide, 0, 0.2f},
        {Show, 0.625f, middle},  // every showing pops again
        {Hide, 0, 0.2f},        // hidden mid-pop: back at once, the pop is over
        {Show, 0.375f, 0.2f},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].act != Wait) go->setActive(steps[i].act == Show);
        run(steps[i].seconds);
        EXPECT_NEAR(scaleOf(go), steps[i].scale, 1e-5) << "step " << i;
        EXPECT_EQ(go->rect().localScale.z, 1.0f) << "step " << i;
        if (steps[i].act == Hide) {
            EXPECT_FALSE(pop->isInvoking("setUp")) << "step " << i;
            EXPECT_FALSE(Tweener::main().isRunning(pop)) << "step " << i;
        }
    }
}

TEST_F(EffectsTest, PopInOvershootsBeforeItSettles) {
    GameObject* go = build(R"({"name":"Banner","components":{"EffRTScale":
        {"mTimeDelay":0,"mTimeAni":1,"mScaleFrom":0,"mScaleTo":1}}})");
    float largest = 0;
    for (int i = 0; i < 12; ++i) {
        frame(kEffStep);
        largest = std::max(largest, scaleOf(go));
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(scaleOf(go), 1.0f);
}

// A dialog enters from its start position with a bounce over one second,
// waits there while hidden and drops again at every showing.
TEST_F(EffectsTest, DialogsDropInOverTheirFirstSecond) {
    const struct {
        const char* node;
        Vec2 from, to;
    } cases[] = {
        {R"({"name":"Pause","active":false,"components":{"EffDialog":{}}})", {0, 1200}, {0, 0}},
        {R"({"name":"Shop","active":false,"components":{"EffDialog0":{"mPosDiaB":[0,-1000],"mPosDiaE":[0,40]}}})", {0, -1000}, {0, 40}},
    };
    for (const auto& c : cases) {
        GameObject* go = build(c.node);
        for (int showing = 0; showing < 2; ++showing) {
            go->setActive(true);
            EXPECT_EQ(go->rect().anchoredPosition, c.from) << c.node;  // never drawn at rest first
            for (int i = 1; i <= 8; ++i) {
                run(kEffStep);
                const float k = applyEase(Ease::OutBounce, i * kEffStep);
                EXPECT_NEAR(go->rect().anchoredPosition.y, c.from.y + (c.to.y - c.from.y) * k, 1e-3)
                    << c.node << " at " << i * kEffStep << " s";
                EXPECT_EQ(go->rect().anchoredPosition.x, 0.0f);
            }
            EXPECT_EQ(go->rect().anchoredPosition, c.to) << c.node;
            run(1);
            EXPECT_EQ(go->rect().anchoredPosition, c.to) << c.node;
            go->setActive(false);
            EXPECT_EQ(go->rect().anchoredPosition, c.from) << c.node;
        }
    }
}

// Only alpha moves: a red image or text twinkles in red between aMin and aMax.
TEST_F(EffectsTest, TwinklesKeepTheElementsOwnColour) {
    const char* nodes[] = {
        R"({"name":"Glow","components":{"Image":{"color":[1,0,0,1]},
            "EffTwinkImg":{"aMin":0.25,"aMax":1,"mTimeUpdate":0.5}}})",
        R"({"name":"Tap","components":{"Text":{"text":"TAP","color":[1,0,0,1]},
            "EffTwinkText":{"aMin":0.25,"aMax":1,"mTimeUpdate":0.5}}})",
    };
    for (const char* node : nodes) {
        Graphic* g = build(node)->getComponent<Graphic>();
        for (int i = 1; i <= 16; ++i) {
            run(kEffStep);
            EXPECT_EQ(g->color.r, 1.0f) << node;
            EXPECT_EQ(g->color.g, 0.0f) << node;
            EXPECT_EQ(g->color.b, 0.0f) << node;
            EXPECT_GE(g->color.a, 0.25f - 1e-6f) << node;
            EXPECT_LE(g->color.a, 1.0f) << node;
            // A pass ends at aMax and the next comes back to aMin.
            if (i % 8 == 4) {
                EXPECT_NEAR(g->color.a, 1.0f, 1e-6) << node;
            } else if (i % 8 == 0) {
                EXPECT_NEAR(g->color.a, 0.25f, 1e-6) << node;
            }
        }
    }
}

TEST_F(EffectsTest, ColourPulseRunsBackAndForth) {
    Image* img = build(R"({"name":"Pulse","components":{"Image":{},
        "EffImgColor":{"mColorB":[1,0,0,1],"mColorE":[0,0,1,0.5],"mTimeUpdate":0.5}}})")
                     ->getComponent<Image>();
    run(0.25f);
    EXPECT_GT(img->color.r, 0.0f);
    EXPECT_LT(img->color.r, 1.0f);
    run(0.25f);
    EXPECT_EQ(img->color, (Color{0, 0, 1, 0.5f}));
    run(0.5f);
    EXPECT_EQ(img->color, (Color{1, 0, 0, 1}));
}

// Slides and turns start again from their start; a turn is an angle on
// screen, whatever the parents' own turn.
TEST_F(EffectsTest, SlidesAndTurnsLoopFromTheirStart) {
    GameObject* slide = build(R"({"name":"Cloud","components":{"EffMoveRT":
        {"mSpeed":100,"mPosB":[0,10],"mPosE":[300,10]}}})");
    GameObject* parent = build(R"({"name":"Tilted"})");
    parent->rect().setRotation(30);
    GameObject* turn = build(R"({"name":"Sun","components":{"EffRotatedRT":
        {"mTimes":1,"mAngleBegin":0,"mAngleEnd":90}}})",
                             parent);
    run(3.5f);  // a pass of the slide is 300 / 100 = 3 s
    EXPECT_NEAR(slide->rect().anchoredPosition.x, 300 * applyEase(Ease::OutExpo, 0.5f / 3), 1e-3);
    EXPECT_EQ(slide->rect().anchoredPosition.y, 10.0f);
    const Affine m = turn->rect().canvasMatrix();
    const float onScreen = std::atan2(m.b, m.a) * 180 / 3.14159265f;
    EXPECT_NEAR(onScreen, 90 * applyEase(Ease::OutExpo, 0.5f), 1e-2);
}

// The start-once effects run until their element is destroyed: hidden, they
// wait; shown again, they go on; destroyed, their tween goes.
TEST_F(EffectsTest, StartOnceEffectsOutliveADisabling) {
    const struct {
        const char* node;
        const char* effect;
        float (*read)(GameObject*);
    } cases[] = {
        {R"({"name":"A","components":{"Image":{},
            "EffImgColor":{"mColorB":[1,0,0,1],"mColorE":[0,0,1,1],"mTimeUpdate":1}}})",
         "EffImgColor", [](GameObject* go) { return go->getComponent<Image>()->color.r; }},
        {R"({"name":"B","components":{"Image":{},"EffTwinkImg":{"aMin":0,"aMax":1,"mTimeUpdate":1}}})",
         "EffTwinkImg", [](GameObject* go) { return go->getComponent<Image>()->color.a; }},
        {R"({"name":"C","components":{"Text":{},"EffTwinkText":{"aMin":0,"aMax":1,"mTimeUpdate":1}}})",
         "EffTwinkText", [](GameObject* go) { return go->getComponent<Text>()->color.a; }},
        {R"({"name":"D","components":{"EffMoveRT":{"mSpeed":100,"mPosB":[0,0],"mPosE":[300,0]}}})", "EffMoveRT",
         [](GameObject* go) { return go->rect().anchoredPosition.x; }},
        {R"({"name":"E","components":{"EffRotatedRT":{"mTimes":3,"mAngleBegin":0,"mAngleEnd":360}}})",
         "EffRotatedRT", [](GameObject* go) { return go->rect().rotation(); }},
    };
    for (const auto& c : cases) {
        GameObject* go = build(c.node);
        const Component* effect = go->getComponent(c.effect);
        run(0.25f);
        const float before = c.read(go);
        go->setActive(false);
        run(1);
        EXPECT_TRUE(Tweener::main().isRunning(effect)) << c.effect;
        EXPECT_EQ(c.read(go), before) << c.effect;
        go->setActive(true);
        run(0.25f);
        EXPECT_NE(c.read(go), before) << c.effect;
        go->getComponent(c.effect)->setEnabled(false);
        go->getComponent(c.effect)->setEnabled(true);
        EXPECT_TRUE(Tweener::main().isRunning(effect)) << c.effect;
        world.destroy(go);
        frame(kEffStep);
        EXPECT_EQ(Tweener::main().count(), 0u) << c.effect;
    }
}

// The overlay fades from opaque black over one second of game time, then goes.
TEST_F(EffectsTest, SceneOverlayFadesOutInOneSecondOfGameTime) {
    const struct {
        float timeScale;
        int frames;  // of 1/60 s
        float alpha;  // below 0: gone
    } cases[] = {
        {1, 1, 59 / 60.0f}, {1, 30, 0.5f}, {1, 59, 1 / 60.0f}, {1, 60, -1}, {0.5f, 60, 0.5f}, {0.5f, 120, -1},
    };
    for (const auto& c : cases) {
        build(R"({"name":"Appear","components":{"Image":{},"EffSceneAppear":{}}})");
        Time::setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) frame(1.0f / 60);
        GameObject* overlay = world.find("Appear");
        if (c.alpha < 0) {
            EXPECT_EQ(overlay, nullptr) << c.frames;
            continue;
        }
        ASSERT_NE(overlay, nullptr) << c.frames;
        EXPECT_EQ(overlay->getComponent<Image>()->color, (Color{0, 0, 0, overlay->getComponent<Image>()->color.a}));
        EXPECT_NEAR(overlay->getComponent<Image>()->color.a, c.alpha, 1e-4) << c.frames;
        world.destroy(overlay);
        frame(0);
    }
    Time::setTimeScale(1);
}
// A result counts up from 0 at every showing and ends on its number, keeping
// the words before it; a text with no number at its end is left as it is.
TEST_F(EffectsTest, CountUpRunsTheTrailingNumberUpFromZeroAtEveryShowing) {
    const struct {
        const char* text;
        const char* atShowing;
    } cases[] = {{"Score: 240", "Score: 0"}, {"35", "0"}, {"Well done!", "Well done!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* go = build(R"({"name":"Result","active":false,"components":{"Text":{},"EffCountUp":{"mTimeCount":1}}})");
        auto* text = go->getComponent<Text>();
        text->text = c.text;
        for (int showing = 0; showing < 2; ++showing) {
            go->setActive(true);
            EXPECT_EQ(text->text, c.atShowing);
            run(0.5f);
            const bool counts = std::string(c.text) != c.atShowing;
            if (counts) {
                EXPECT_NE(text->text, c.text) << "still counting at half time";
            }
            run(0.625f);
            EXPECT_EQ(text->text, c.text);
            go->setActive(false);
        }
    }
}

}  // namespace

