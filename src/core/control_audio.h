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
    // What each index of mClip plays; the loading scene lists the files in this order.
    static constexpr int CLIP_LOSE = 0;
    static constexpr int CLIP_FREEZE = 1;
    static constexpr int CLIP_HIT_FIRST = 2;  // the hit sounds, one per lane in lane mode
    static constexpr int CLIP_HIT_COUNT = 5;
    static constexpr int CLIP_WIN = 7;
    static constexpr int CLIP_LIGHTNING = 8;
    static constexpr int CLIP_COMBO = 9;
    static constexpr int CLIP_READY_GO = 10;
    static constexpr int CLIP_BUTTON = 11;
    static constexpr int CLIP_EXPLOSION = 12;
    static constexpr int CLIP_COUNT = 13;
    static_assert(CLIP_HIT_FIRST + CLIP_HIT_COUNT == CLIP_WIN);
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
    void mSoundButton() { playClip(CLIP_BUTTON); }
    // The button click, when the audio control is loaded.
    static void playButtonSound() {
        if (mAudio) mAudio->mSoundButton();
    }
    void runSoundWin() { playClip(CLIP_WIN); }
    void runSoundLose() { playClip(CLIP_LOSE); }
    void runSoundReadyGo() { playClip(CLIP_READY_GO); }
    void runSoundCombo() { playClip(CLIP_COMBO); }
    void runSoundAttack();
    void runSoundAttackTile(int mWay);
    void runSoundExplo() { playClip(CLIP_EXPLOSION); }
    void runSoundLighting() { playClip(CLIP_LIGHTNING); }
    void runSoundFreeze() { playClip(CLIP_FREEZE); }

protected:
    void awake() override;
    void update() override;

private:
    float timeUpdateSoundAttack = 0;
    void playClip(int index);
    void playHit(int index);
};
