#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/sdl_audio.h"
#include "platform/log.h"

namespace {
// The mixer device on SDL's silent driver: voices start, stop and are never
// confused with a later voice on the same channel.
class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudio audio;
    bool ready = false;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        ready = audio.open(why);
        if (!ready) GTEST_SKIP() << why;
    }
    void TearDown() override { audio.close(); }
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

// No sound card: ALSA would print its own errors, a dozen lines on a machine
// without one. An ALSA configuration that cannot be read fails the same way
// on any machine. Nothing reaches standard error; the reason comes back for
// the one line the backend writes, and ALSA's text stays in the debug log.
TEST(SdlAudioWithoutDevice, SaysWhyAndKeepsAlsaOffStandardError) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf", 1);
    Log::drain();
    SdlAudio audio;
    std::string why;
    testing::internal::CaptureStderr();
    const bool opened = audio.open(why);
    const std::string printed = testing::internal::GetCapturedStderr();
    audio.close();
    unsetenv("ALSA_CONFIG_PATH");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> lines = Log::drain();
    if (why.rfind("no sound driver", 0) == 0) GTEST_SKIP() << "SDL has no ALSA driver here: " << why;
    EXPECT_FALSE(opened);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(why.rfind("no sound device (", 0), 0u) << why;
    bool alsaLogged = false;
    for (const std::string& l : lines)
        alsaLogged |= l.rfind("ALSA lib ", 0) == 0 && l.find("/nonexistent/alsa.conf") != std::string::npos;
    EXPECT_TRUE(alsaLogged) << testing::PrintToString(lines);
}
}  // namespace
