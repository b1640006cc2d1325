#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/object/describe.h"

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

    static void describe(Describer<ControlAudio>& d) {
        d.instance("mAudio", &ControlAudio::mAudio)
            .field("inMusic", &ControlAudio::inMusic)
            .field("inSound", &ControlAudio::inSound)
            .field("audioMusic", &ControlAudio::audioMusic)
            .field("audioSound", &ControlAudio::audioSound)
            .field("mClip", &ControlAudio::mClip)
            .field("timeUpdateSoundAttack", &ControlAudio::timeUpdateSoundAttack)
            .op("loadAudio", &ControlAudio::loadAudio)
            .op("setAudio", &ControlAudio::setAudio)
            .op("btnMusic", &ControlAudio::btnMusic)
            .op("btnSound", &ControlAudio::btnSound)
            .op("mSoundButton", &ControlAudio::mSoundButton)
            .op("runSoundWin", &ControlAudio::runSoundWin)
            .op("runSoundLose", &ControlAudio::runSoundLose)
            .op("runSoundReadyGo", &ControlAudio::runSoundReadyGo)
            .op("runSoundCombo", &ControlAudio::runSoundCombo)
            .op("runSoundAttack", &ControlAudio::runSoundAttack)
            .op("runSoundAttackTile", &ControlAudio::runSoundAttackTile)
            .op("runSoundExplo", &ControlAudio::runSoundExplo)
            .op("runSoundLighting", &ControlAudio::runSoundLighting)
            .op("runSoundFreeze", &ControlAudio::runSoundFreeze);
    }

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
    void onDestroy() override;

private:
    float timeUpdateSoundAttack = 0;
    void playClip(int index);
    void playHit(int index);
};
