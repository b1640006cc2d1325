#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/backend.h"
#include "platform/input/input.h"

namespace {
// Events as SDL delivers them on a touch screen: the finger, and (were it not
// turned off) a mouse event synthesized from it. The game must see one touch.
class SdlInputTest : public ::testing::Test {
protected:
    Input& input = Input::main();
    std::unique_ptr<Backend> backend = makeBackend();
    void SetUp() override {
        Options o;
        o.headless = true;
        o.width = 400;
        o.height = 800;
        std::string error;
        ASSERT_TRUE(backend->open(o, error)) << error;
        input = Input();  // no touches left from an earlier test
        input.beginFrame();
    }
    void TearDown() override { backend->close(); }
    void poll() {
        BackendEvents events;
        backend->pollEvents(input, events);
    }
};

TEST_F(SdlInputTest, TouchScreenTapCountsOnceAndLandsAtItsPixel) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    SDL_PushEvent(&finger);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;  // synthesized from the finger
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    mouse.button.y = 400;
    SDL_PushEvent(&mouse);
    poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{100, 400}));
}

TEST_F(SdlInputTest, RealMouseIsOneFingerAndSynthesizedTouchesAreIgnored) {
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = 0;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 10;
    mouse.button.y = 20;
    SDL_PushEvent(&mouse);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;  // synthesized from the mouse
    SDL_PushEvent(&finger);
    poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, Input::kMouseFinger);
    mouse.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&mouse);
    poll();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);  // seen begun, ends next frame
    input.beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}
}  // namespace

namespace {
TEST_F(SdlInputTest, WheelAndKeysCountInTheFrameThatPollsThem) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the notches count the other way
    SDL_PushEvent(&wheel);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_SPACE}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k;
        SDL_PushEvent(&key);
    }
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_RETURN;
    held.key.repeat = 1;  // a held key repeats: not a new press
    SDL_PushEvent(&held);
    poll();
    input.latchPolled();
    EXPECT_EQ(Input::wheelDelta(), -2);
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    EXPECT_TRUE(Input::getKeyDown(Key::Space));
    EXPECT_FALSE(Input::getKeyDown(Key::Enter));
    input.beginFrame();
    input.latchPolled();
    EXPECT_EQ(Input::wheelDelta(), 0);
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
}
}  // namespace
