// Wide and tall windows, drawn by the real backend into a screenshot: the bars
// beside the canvas show the scene's background extended and dimmed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/app/backend.h"
#include "platform/app/engine.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "screenshot.h"

namespace {
namespace fs = std::filesystem;

// The game headless at a window size, on a store of its own, from the loading scene.
class WideWindowTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("swatter_wide_" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        fs::create_directories(dir);
        Assets::setRoot(SWATTER_DEFAULT_ASSETS);
        Log::setQuiet(true);
    }
    void TearDown() override {
        engine.reset();
        Log::setQuiet(false);
        Log::drain();
        fs::remove_all(dir);
    }
    void open(int width, int height) {
        engine.reset();
        Options o;
        o.headless = true;
        o.seeded = true;
        o.seed = 1;
        o.width = width, o.height = height;
        o.storeFile = (dir / "store.json").string();
        engine = std::make_unique<Engine>(o, makeBackend());
        std::string error;
        ASSERT_TRUE(engine->start("SceneLoading", error)) << error;
    }
    // A scene once it has faded in.
    void show(const std::string& scene) {
        ASSERT_TRUE(SceneManager::loadNow(scene)) << scene;
        for (int i = 0; i < 90; ++i) engine->step(1.0f / 60);
    }
    std::string shoot(const std::string& name) {
        const std::string file = (dir / (name + ".png")).string();
        EXPECT_TRUE(engine->screenshot(file)) << name;
        return file;
    }
};

// Every scene, wide and tall: each bar is brighter than the flat bars of old
// (about 18), not one flat colour, and darker than the canvas beside it.
TEST_F(WideWindowTest, EveryScenesBackgroundReachesTheWindowsEdgesDimmed) {
    struct Window {
        int w, h;
        bool sideBars;
    };
    for (const Window& window : {Window{1280, 720, true}, Window{1080, 2400, false}}) {
        open(window.w, window.h);
        for (const char* scene : {"SceneLoading", "SceneHome", "SceneLevel", "SceneLvMission", "SceneLvTile", "SceneGames"}) {
            show(scene);
            const std::string where = std::string(scene) + " at " + std::to_string(window.w) + "x" + std::to_string(window.h);
            const Screenshot shot(shoot(scene));
            ASSERT_TRUE(shot.ok()) << where;
            // Bars 438 and 437 pixels wide beside a 405 x 720 canvas, or 240 high above and below a 1080 x 1920 one;
            // the canvas's strip of 60 pixels along each bar.
            struct Side {
                const char* name;
                int bar[4], canvas[4];
            };
            const Side sides[2] = {
                window.sideBars ? Side{"left", {0, 0, 400, 720}, {438, 0, 498, 720}}
                                : Side{"top", {0, 0, 1080, 200}, {0, 240, 1080, 300}},
                window.sideBars ? Side{"right", {880, 0, 1280, 720}, {783, 0, 843, 720}}
                                : Side{"bottom", {0, 2200, 1080, 2400}, {0, 2100, 1080, 2160}},
            };
            for (const Side& side : sides) {
                const auto bar = shot.over(side.bar[0], side.bar[1], side.bar[2], side.bar[3]);
                const auto canvas = shot.over(side.canvas[0], side.canvas[1], side.canvas[2], side.canvas[3]);
                EXPECT_GT(bar.mean, 30) << where << ", " << side.name << " bar: black";
                EXPECT_GT(bar.highest - bar.lowest, 10) << where << ", " << side.name << " bar: one flat colour";
                EXPECT_LT(bar.mean, canvas.mean) << where << ", " << side.name << " bar: not darker than the canvas";
            }
        }
    }
}

// The software renderer draws a steady bar from a scaled copy after its
// first frames; the copy looks as the bar drawn directly did.
TEST_F(WideWindowTest, TheBarsLookTheSameDrawnDirectlyOrFromTheirCopy) {
    open(1280, 720);
    show("SceneHome");
    const Screenshot direct(shoot("direct"));
    engine->render();
    const Screenshot copied(shoot("copied"));
    ASSERT_TRUE(direct.ok() && copied.ok());
    int worst = 0;
    for (int y = 0; y < 720; y += 3)
        for (int x : {0, 100, 200, 300, 437, 843, 1000, 1279}) {
            const SDL_Color a = direct.at(x, y), b = copied.at(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 3);
}

// A picture half beyond the canvas's edge shows on the canvas only: the bar
// beside it keeps the background.
TEST_F(WideWindowTest, WhatLiesBeyondTheCanvasStaysOutOfTheBars) {
    open(1280, 720);
    show("SceneHome");
    GameObject* square = engine->world().createObject("Square");
    square->rect().sizeDelta = {200, 200};
    square->rect().anchoredPosition = {-405, 0};  // the canvas's left edge through its middle
    Image* image = square->addComponent<Image>();
    image->sprite = Sprite::load("art/ui/white.svg");
    image->color = {1, 0, 0, 1};
    const Screenshot shot(shoot("square"));
    ASSERT_TRUE(shot.ok());
    const SDL_Color inside = shot.at(445, 360), outside = shot.at(430, 360);
    EXPECT_EQ(std::make_tuple(inside.r, inside.g, inside.b), std::make_tuple(255, 0, 0)) << "on the canvas";
    EXPECT_LT(outside.r, 200) << "in the bar";
    EXPECT_GT(outside.g, 20) << "in the bar";
}
}  // namespace
