#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/desktop/sdl_audio.h"

namespace {
// The mixer device on SDL's silent driver: voices start, stop and are never
// confused with a later voice on the same channel.
class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudio audio;
    bool ready = false;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && audio.open();
        if (!ready) GTEST_SKIP() << "no audio subsystem: " << SDL_GetError();
    }
    void TearDown() override {
        if (!ready) return;
        audio.close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(SdlAudioTest, VoicesPlayStopAndKeepTheirIdentity) {
    std::string file = SWATTER_TEST_ASSETS;
    file.append("/sounds/hit1.wav");
    auto hit = audio.load(file);
    ASSERT_NE(hit, nullptr);
    const int music = audio.play(*hit, true, 0.5f);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(audio.isPlaying(music));
    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));
    // The freed channel is reused; the old voice number must not reach the new voice.
    const int next = audio.play(*hit, true, 1.0f);
    ASSERT_GE(next, 0);
    EXPECT_NE(next, music);
    audio.stop(music);
    EXPECT_TRUE(audio.isPlaying(next));
    EXPECT_FALSE(audio.isPlaying(-1));
}

TEST_F(SdlAudioTest, UnreadableSoundGivesNothing) {
    EXPECT_EQ(audio.load("/nonexistent/sound.wav"), nullptr);
}
}  // namespace
