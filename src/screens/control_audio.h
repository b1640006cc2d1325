#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"

#include "platform/audio/audio_source.h"

// The long-lived audio controller: the music and effects players, the
// player's two switches (kept in the store under "pbd" and "pbf"), and one
// operation per sound effect. Hit sounds play at most once per 0.1 s.
class ControlAudio : public Component {
    COMPONENT(ControlAudio)
public:
    static constexpr const char* TEXT_AUDIO_MUSIC = "pbd";
    static constexpr const char* TEXT_AUDIO_SOUND = "pbf";
    static ControlAudio* mAudio;
    static int inMusic;
    static int inSound;
    AudioSource* audioMusic = nullptr;
    AudioSource* audioSound = nullptr;
    std::vector<AudioClip> mClip;

    void loadAudio();
    void setAudio();
    void btnMusic();
    void btnSound();
    void mSoundButton() { playClip(11); }
    void runSoundWin() { playClip(7); }
    void runSoundLose() { playClip(0); }
    void runSoundReadyGo() { playClip(10); }
    void runSoundCombo() { playClip(9); }
    void runSoundAttack();
    void runSoundAttackTile(int mWay);
    void runSoundExplo() { playClip(12); }
    void runSoundLighting() { playClip(8); }
    void runSoundFreeze() { playClip(1); }

protected:
    void awake() override;
    void update() override;

private:
    float timeUpdateSoundAttack = 0;
    void playClip(int index);
    void playHit(int index);
};
