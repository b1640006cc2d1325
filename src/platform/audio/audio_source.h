#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"

// An audio player: its own clip (music), played looping or once, and
// one-shot clips that overlap each other. A muted player keeps playing silently.
class AudioSource : public Component {
    COMPONENT(AudioSource)
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    bool mute = false;
    int playCount = 0;        // plays and one-shots started, for tests and tools
    std::string lastPlayed;   // path of the last clip started

    void play();
    void stop();
    void playOneShot(const AudioClip& oneShot);
    void setMute(bool muted);
    bool isPlaying() const;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    int mVoice = -1;
    std::vector<int> mOneShots;
    float mAppliedVolume = -1;
    void applyVolume();
};
