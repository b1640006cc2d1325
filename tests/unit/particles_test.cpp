#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "effects/par_move_pos.h"
#include "effects/par_rain_number.h"
#include "effects/ui_par_color.h"
#include "effects/ui_par_color0.h"
#include "effects/ui_par_image.h"
#include "effects/ui_par_img0.h"
#include "effects/ui_par_img_fill.h"
#include "effects/ui_par_text.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "probe.h"

namespace {
constexpr float kParDt = 1.0f / 60;
constexpr uint64_t kParSeed = 21;

// One random draw of a particle: a float between both ends, or an integer
// from lo below hi.
struct ParDraw {
    float lo, hi;
    bool whole = false;
};

// What the platform's Random gives for these draws in turn, from kParSeed.
std::vector<float> replayParDraws(const std::vector<ParDraw>& draws) {
    Random::seed(kParSeed);
    std::vector<float> out;
    for (const ParDraw& d : draws)
        out.push_back(d.whole ? static_cast<float>(Random::range(static_cast<int>(d.lo), static_cast<int>(d.hi)))
                              : Random::range(d.lo, d.hi));
    return out;
}

// A colour's channels as a list, for comparing with draws.
std::vector<float> channelsOf(Color k) { return {k.r, k.g, k.b, k.a}; }

class ParticleTest : public WorldTest {
protected:
    // A particle on an element with an image and a text, under `parent`.
    template <class T>
    T* particle(GameObject* parent = nullptr) {
        GameObject* go = world.createObject("Par", parent);
        go->addComponent<Image>();
        go->addComponent<Text>();
        return go->addComponent<T>();
    }
    static Image& imageOf(Component* c) { return *c->getComponent<Image>(); }
    static const std::string& textOf(Component* c) { return c->getComponent<Text>()->text; }

    // Bounds that differ for every draw, so that two draws swapped show.
    UIParImage* spinner(GameObject* parent = nullptr) {
        auto* p = particle<UIParImage>(parent);
        p->mColorB = {0.1f, 0.2f, 0.3f, 0.4f};
        p->mColorE = {0.15f, 0.25f, 0.35f, 0.45f};
        p->mScaleBMin = 0.5f, p->mScaleBMax = 0.9f;
        p->mScaleSpeedMin = 0.2f, p->mScaleSpeedMax = 0.4f;
        p->mScaleEMin = 1.2f, p->mScaleEMax = 1.6f;
        p->mXMin = -300, p->mXMax = -100, p->mYMin = 200, p->mYMax = 500;
        p->mAngleB = 10, p->mAngleE = 14;
        p->mSpeedAngleB = 30, p->mSpeedAngleE = 90;
        return p;
    }
    static std::vector<ParDraw> spinnerDraws() {
        return {{0.1f, 0.15f}, {0.2f, 0.25f}, {0.3f, 0.35f}, {0.4f, 0.45f}, {0.5f, 0.9f},   {0.2f, 0.4f},
                {1.2f, 1.6f},  {-300, -100},  {200, 500},    {10, 14, true}, {30, 90}};
    }
    static std::vector<float> spinnerState(UIParImage* p) {
        const Vec2 pos = p->rect().anchoredPosition;
        std::vector<float> s = channelsOf(imageOf(p).color);
        s.insert(s.end(), {p->mScale, p->mScaleSpeed, p->mScaleTo, pos.x, pos.y, p->mAngleS, p->mSpeedAngle});
        return s;
    }

    ParMovePos* faller(float speedMin, float speedMax) {
        auto* p = particle<ParMovePos>();
        p->mSpeedMin = speedMin, p->mSpeedMax = speedMax;
        p->mX_Min = -200, p->mX_Max = 200, p->mY_Min = -600, p->mY_Max = 600;
        return p;
    }
    ParRainNumber* rain(float speedMin, float speedMax) {
        auto* p = particle<ParRainNumber>();
        p->mSpeedMin = speedMin, p->mSpeedMax = speedMax;
        p->mX_Min = -2, p->mX_Max = 2, p->mY_Min = -6, p->mY_Max = 6;
        p->mScaleMin = 0.6f, p->mScaleMax = 0.8f;
        return p;
    }
    static std::vector<float> rainState(ParRainNumber* p) {
        const Vec3 w = p->rect().worldPosition();
        return {w.x, w.y, p->mSpeed, p->rect().localScale.x, p->rect().localScale.y};
    }
};

// Each particle draws in the stated order within the stated bounds: from one
// seed, what it shows is what Random gives for that list of draws.
TEST_F(ParticleTest, DrawsComeInTheirOrderWithinTheirBounds) {
    struct Case {
        const char* name;
        std::vector<ParDraw> draws;
        std::function<std::vector<float>()> run;  // seeds where its draws begin; returns what they set, in turn
    };
    const auto seed = [] { Random::seed(kParSeed); };
    const std::vector<Case> cases = {
        {"UIParImage respawn", spinnerDraws(),
         [&] {
             UIParImage* p = spinner();
             frame(0);
             seed();
             p->resetPar();
             return spinnerState(p);
         }},
        {"UIParImg0 start",
         {{0.1f, 0.15f}, {0.2f, 0.25f}, {0.3f, 0.35f}, {0.4f, 0.45f}, {0.5f, 0.9f}, {-300, -100}, {200, 500}},
         [&] {
             auto* p = particle<UIParImg0>();
             p->mColorB = {0.1f, 0.2f, 0.3f, 0.4f};
             p->mColorE = {0.15f, 0.25f, 0.35f, 0.45f};
             p->mScaleMin = 0.5f, p->mScaleMax = 0.9f;
             p->mXMin = -300, p->mXMax = -100, p->mYMin = 200, p->mYMax = 500;
             seed();
             frame();
             std::vector<float> s = channelsOf(imageOf(p).color);
             s.insert(s.end(), {p->mScale, p->rect().anchoredPosition.x, p->rect().anchoredPosition.y});
             return s;
         }},
        {"UIParColor0 change: the interval, then the colour",
         {{0.5f, 0.7f}, {0.1f, 0.15f}, {0.2f, 0.25f}, {0.3f, 0.35f}, {0.4f, 0.45f}},
         [&] {
             auto* p = particle<UIParColor0>();
             p->mTimeMin = 0.5f, p->mTimeMax = 0.7f;
             p->mColorB = {0.1f, 0.2f, 0.3f, 0.4f};
             p->mColorE = {0.15f, 0.25f, 0.35f, 0.45f};
             seed();
             frame(0.11f);
             std::vector<float> s = channelsOf(imageOf(p).color);
             s.insert(s.begin(), p->mTimeUpdate);
             return s;
         }},
        {"UIParText run out: the speed, then the count", {{3, 7, true}, {1.1f, 9.9f}},
         [&] {
             auto* p = particle<UIParText>();
             p->mTimeScaleMin = 3, p->mTimeScaleMax = 7;
             seed();
             frame(0.11f);
             return std::vector<float>{static_cast<float>(p->inTimeScale), p->mTime};
         }},
        {"ParMovePos start: x, y, then the speed", {{-200, 200}, {-600, 600}, {0, 0}},
         [&] {
             ParMovePos* p = faller(0, 0);
             seed();
             frame(0);
             return std::vector<float>{p->rect().anchoredPosition.x, p->rect().anchoredPosition.y, p->mSpeed};
         }},
        {"ParMovePos re-entry: the speed, then x", {{1e6f, 2e6f}, {-200, 200}},
         [&] {
             ParMovePos* p = faller(1e6f, 2e6f);
             frame(0);
             seed();
             frame();
             return std::vector<float>{p->mSpeed, p->rect().anchoredPosition.x};
         }},
        {"ParRainNumber start: x, y, the speed, then the scale", {{-2, 2}, {-6, 6}, {0, 0}, {0.6f, 0.8f}},
         [&] {
             ParRainNumber* p = rain(0, 0);
             seed();
             frame(0);
             std::vector<float> s = rainState(p);
             s.pop_back();
             return s;
         }},
        {"ParRainNumber re-entry: the speed, the scale, then x", {{1e6f, 2e6f}, {0.6f, 0.8f}, {-2, 2}},
         [&] {
             ParRainNumber* p = rain(1e6f, 2e6f);
             frame(0);
             seed();
             frame();
             const std::vector<float> s = rainState(p);
             return std::vector<float>{s[2], s[3], s[0]};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> expected = replayParDraws(c.draws);
        const std::vector<float> got = c.run();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)  // world positions pass through canvas units
            EXPECT_NEAR(got[i], expected[i], 1e-5f * std::max(1.0f, std::fabs(expected[i]))) << "draw " << i;
        world.clearScene();
        frame(0);
    }
}

// Integer draws never reach their upper bound; over many draws every value
// below it comes up, and floats stay within both ends.
TEST_F(ParticleTest, DrawsOverManyRespawnsStayWithinTheirBounds) {
    Random::seed(5);
    UIParImage* p = spinner();
    frame(0);
    std::set<float> angles;
    for (int i = 0; i < 400; ++i) {
        p->resetPar();
        const std::vector<float> s = spinnerState(p);
        const std::vector<ParDraw> d = spinnerDraws();
        for (size_t k = 0; k < d.size(); ++k) {
            ASSERT_GE(s[k], d[k].lo) << k;
            ASSERT_LE(s[k], d[k].hi) << k;
        }
        angles.insert(p->mAngleS);
    }
    EXPECT_EQ(angles, (std::set<float>{10, 11, 12, 13}));

    auto* t = particle<UIParText>();
    t->mTimeScaleMin = 1, t->mTimeScaleMax = 4;
    frame(0);
    std::set<int> speeds;
    for (int i = 0; i < 300; ++i) {
        t->mTime = -1;
        frame(0);
        speeds.insert(t->inTimeScale);
        ASSERT_GE(t->mTime, 1.1f);
        ASSERT_LE(t->mTime, 9.9f);
    }
    EXPECT_EQ(speeds, (std::set<int>{1, 2, 3}));
}

// Spin and shrink follow game time (the frame time, scaled).
TEST_F(ParticleTest, UIParImageSpinsAndShrinksByGameTime) {
    UIParImage* p = spinner();
    frame(0);
    const float scale = p->mScale, angle = p->mAngleS;
    Time::setTimeScale(0.5f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(p->mScale, scale - 0.05f * p->mScaleSpeed);
    EXPECT_FLOAT_EQ(p->mAngleS, angle + 0.05f * p->mSpeedAngle);
    EXPECT_EQ(p->rect().localScale, (Vec3{p->mScale, p->mScale, 1}));
    EXPECT_FLOAT_EQ(p->rect().rotation(), p->mAngleS);
}

// The rotation is the particle's own in world space, whatever its parent's turn.
TEST_F(ParticleTest, UIParImageTurnsInWorldSpaceUnderATurnedParent) {
    GameObject* holder = world.createObject("Holder");
    holder->rect().setRotation(30);
    UIParImage* p = spinner(holder);
    frame();
    EXPECT_NEAR(p->rect().rotation(), p->mAngleS - 30, 1e-3f);
    const Affine m = p->rect().canvasMatrix();
    EXPECT_NEAR(std::atan2(m.b, m.a) * 57.29578f, p->mAngleS, 1e-3f);
}

// A particle drawn at a scale of 0 or less respawns again on its first frame,
// before its scale is ever applied; so does one left at exactly 0.
TEST_F(ParticleTest, UIParImageWithNoScaleAtRespawnRespawnsOnItsFirstFrame) {
    struct Case {
        float scale, speed;
    };
    for (const Case c : {Case{0, 0.3f}, Case{-0.5f, 0.3f}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", speed " << c.speed);
        UIParImage* p = spinner();
        p->mScaleBMin = p->mScaleBMax = c.scale;
        p->mScaleSpeedMin = p->mScaleSpeedMax = c.speed;
        std::vector<ParDraw> once = spinnerDraws();
        once[4] = {c.scale, c.scale};
        once[5] = {c.speed, c.speed};
        std::vector<ParDraw> both = once;
        both.insert(both.end(), once.begin(), once.end());
        const std::vector<float> expected = replayParDraws(both);
        Random::seed(kParSeed);
        frame();
        const std::vector<float> got = spinnerState(p);
        EXPECT_EQ(got, std::vector<float>(expected.begin() + 11, expected.end())) << "the second respawn is shown";
        EXPECT_EQ(p->rect().localScale, (Vec3{1, 1, 1}));
        EXPECT_FLOAT_EQ(p->rect().rotation(), p->mAngleS);
        world.clearScene();
        frame(0);
    }
}

// The grow phase, when something turns it on: grows at the shrink speed
// until it passes mScaleTo, then shrinks as usual; respawns leave it off.
TEST_F(ParticleTest, UIParImageGrowPhaseGrowsPastItsTargetThenShrinks) {
    UIParImage* p = spinner();
    p->isScaleTo = true;
    frame(0);
    const float target = p->mScaleTo;
    float last = p->mScale;
    int frames = 0;
    while (p->isScaleTo && frames < 1000) {
        frame(0.1f);
        ++frames;
        EXPECT_FLOAT_EQ(p->mScale, last + 0.1f * p->mScaleSpeed);
        last = p->mScale;
    }
    EXPECT_GT(p->mScale, target);
    EXPECT_LE(p->mScale - 0.1f * p->mScaleSpeed, target);
    frame(0.1f);
    EXPECT_FLOAT_EQ(p->mScale, last - 0.1f * p->mScaleSpeed);
    p->resetPar();
    EXPECT_FALSE(p->isScaleTo);
}

// A still particle is placed once, its scale applied at once, and stays.
TEST_F(ParticleTest, UIParImg0StaysAsPlaced) {
    auto* p = particle<UIParImg0>();
    p->mScaleMin = 0.3f, p->mScaleMax = 0.6f;
    p->mXMin = -50, p->mXMax = 50, p->mYMin = 10, p->mYMax = 20;
    frame();
    const Vec2 pos = p->rect().anchoredPosition;
    const Color color = imageOf(p).color;
    EXPECT_EQ(p->rect().localScale, (Vec3{p->mScale, p->mScale, 1}));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(p->rect().anchoredPosition, pos);
    EXPECT_EQ(imageOf(p).color, color);
    EXPECT_EQ(p->rect().localScale, (Vec3{p->mScale, p->mScale, 1}));
}

// The flickers first change when the tenth of a second after start runs out,
// then once after each drawn interval; between changes the image stays.
TEST_F(ParticleTest, FlickersChangeTheirImageWhenTheirTimeRunsOut) {
    struct Case {
        const char* name;
        std::function<UIParTimed*()> make;
        std::function<bool(const Image&)> inBounds;
    };
    const std::vector<Case> cases = {
        {"UIParColor", [&] { return particle<UIParColor>(); },
         [](const Image& img) {
             for (float v : channelsOf(img.color))
                 if (v < 0 || v > 1) return false;
             return !(img.color == Color{1, 1, 1, 1});  // changed from the image's own white
         }},
        {"UIParColor0",
         [&] {
             auto* p = particle<UIParColor0>();
             p->mColorB = {0.9f, 0, 0, 0.5f};
             p->mColorE = {1, 0.1f, 0, 0.6f};
             return p;
         },
         [](const Image& img) {
             const Color c = img.color;
             return c.r >= 0.9f && c.g <= 0.1f && c.b == 0 && c.a >= 0.5f && c.a <= 0.6f;
         }},
        {"UIParImgFill",
         [&] {
             auto* p = particle<UIParImgFill>();
             p->mFillMin = 0.25f, p->mFillMax = 0.5f;
             return p;
         },
         [](const Image& img) { return img.fillAmount >= 0.25f && img.fillAmount <= 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIParTimed* p = c.make();
        p->mTimeMin = 0.2f, p->mTimeMax = 0.3f;
        const Color white = imageOf(p).color;
        frame(0.04f);
        frame(0.04f);
        EXPECT_EQ(imageOf(p).color, white);
        EXPECT_EQ(imageOf(p).fillAmount, 1.0f);
        for (int change = 0; change < 20; ++change) {
            frame(0.04f);  // 0.1 s runs out in the third frame, each interval in its sixth to eighth
            ASSERT_TRUE(c.inBounds(imageOf(p))) << change;
            ASSERT_GE(p->mTimeUpdate, 0.2f - 1e-6f);
            ASSERT_LE(p->mTimeUpdate, 0.3f);
            const Color shown = imageOf(p).color;
            const float fill = imageOf(p).fillAmount;
            while (p->mTimeUpdate - 0.04f >= 0) {  // the component's own subtraction: the frames before the next change
                frame(0.04f);
                ASSERT_EQ(imageOf(p).color, shown);
                ASSERT_EQ(imageOf(p).fillAmount, fill);
            }
        }
        world.clearScene();
        frame(0);
    }
}

// At a speed of exactly 2 the digit counts down at twice game speed, and the
// frame it runs out keeps the digit it showed.
TEST_F(ParticleTest, UIParTextAtSpeedTwoCountsAtTwiceGameSpeed) {
    auto* p = particle<UIParText>();
    p->mTimeScaleMin = p->mTimeScaleMax = 2;
    frame();
    EXPECT_EQ(p->inTimeScale, 1);
    EXPECT_EQ(textOf(p), "0");
    for (int i = 0; i < 10 && p->inTimeScale == 1; ++i) frame();  // the first 0.1 s runs out
    ASSERT_EQ(p->inTimeScale, 2);
    int runsOut = 0;
    for (int i = 0; i < 1200; ++i) {
        const float before = p->mTime;
        const std::string shown = textOf(p);
        frame();
        EXPECT_EQ(p->inTimeScale, 2);
        if (before - 2 * kParDt < 0) {
            ++runsOut;
            EXPECT_EQ(textOf(p), shown);
            EXPECT_GE(p->mTime, 1.1f);
        } else {
            EXPECT_FLOAT_EQ(p->mTime, before - 2 * kParDt);
            EXPECT_EQ(textOf(p), std::to_string(static_cast<int>(p->mTime)));
        }
    }
    EXPECT_GE(runsOut, 3);  // 40 s of countdown over 20 s: several runs from at most 9.9
}

// A faller below its floor re-enters at the top, at a column of its box, on
// its first frame there: whether it fell through the floor in the frame it
// started or was put below it.
TEST_F(ParticleTest, FallerBelowItsFloorReentersAtTheTopOnItsFirstFrame) {
    struct Case {
        const char* name;
        float speed;
        bool putBelow;
    };
    const Case cases[] = {{"falls through", 1e6f, false}, {"put below, standing still", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParMovePos* ui = faller(c.speed, c.speed);
        ParRainNumber* drop = rain(c.speed, c.speed);
        if (c.putBelow) {
            frame(0);
            ui->rect().anchoredPosition.y = -700;
            drop->rect().setWorldPosition({0, -7, 0});
        }
        frame();
        EXPECT_EQ(ui->rect().anchoredPosition.y, 600);
        EXPECT_GE(ui->rect().anchoredPosition.x, -200);
        EXPECT_LE(ui->rect().anchoredPosition.x, 200);
        const Vec3 w = drop->rect().worldPosition();
        EXPECT_FLOAT_EQ(w.y, 6);
        EXPECT_GE(w.x, -2);
        EXPECT_LE(w.x, 2);
        EXPECT_GE(drop->rect().localScale.x, 0.6f);
        EXPECT_LE(drop->rect().localScale.x, 0.8f);
        world.clearScene();
        frame(0);
    }
}

// Fallers sink by their speed times game time, and no further.
TEST_F(ParticleTest, FallersSinkByGameTime) {
    ParMovePos* ui = faller(100, 200);
    ParRainNumber* drop = rain(1, 2);
    frame(0);
    ui->rect().anchoredPosition.y = 0;
    drop->rect().setWorldPosition({1, 0, 0});
    Time::setTimeScale(2);
    frame(0.1f);
    EXPECT_FLOAT_EQ(ui->rect().anchoredPosition.y, -0.2f * ui->mSpeed);
    EXPECT_NEAR(drop->rect().worldPosition().y, -0.2f * drop->mSpeed, 1e-5f);
    EXPECT_NEAR(drop->rect().worldPosition().x, 1, 1e-5f);
}
}  // namespace
