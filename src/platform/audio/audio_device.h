#pragma once
#include <memory>
#include <string>

// Sound data loaded by a device.
class SoundData {
public:
    virtual ~SoundData() = default;
};

// What the engine needs of a sound backend. Voices are numbered by the device.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::shared_ptr<SoundData> load(const std::string& file) = 0;
    // Starts a voice; -1 when none could start.
    virtual int play(const SoundData& sound, bool loop, float volume) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
};

// Plays nothing; used when no sound device is open.
class SilentAudio final : public AudioDevice {
public:
    std::shared_ptr<SoundData> load(const std::string&) override { return std::make_shared<SoundData>(); }
    int play(const SoundData&, bool, float) override { return -1; }
    void setVolume(int, float) override {}
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
};

// The sound device of the current world: the one the engine was handed, else
// a silent one.
AudioDevice& audioDevice();
void setAudioDevice(AudioDevice* device);
