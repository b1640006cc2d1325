#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

// Sound through SDL_mixer: one mixer channel per voice. Voice numbers carry a
// generation so a reused channel is not mistaken for an earlier voice.
class SdlAudio final : public AudioDevice {
public:
    // Starts SDL's audio and the mixer; false, with the reason, when there is
    // no usable sound device.
    bool open(std::string& error);
    void close();
    std::shared_ptr<SoundData> load(const std::string& file) override;
    int play(const SoundData& sound, bool loop, float volume) override;
    void setVolume(int voice, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;

private:
    static constexpr int kChannels = 32;
    bool mOpen = false;
    std::vector<int> mGeneration = std::vector<int>(kChannels, 0);
    int channelOf(int voice) const;
};
