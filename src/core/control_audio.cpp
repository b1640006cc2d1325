/*
 * Plays music and effects through two sources, each muted by its own switch, which is saved on
 * every toggle. Effects end in playClip, which checks the sound switch, the source and the clip
 * index. Hit sounds pass through playHit first, where one countdown, run down by update, is shared
 * by all lanes.
 */
#include "core/control_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"
#include "platform/random.h"
#include "platform/store/store.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(ControlAudio);

void ControlAudio::describe(Describer<ControlAudio>& d) {
    d.instance("mAudio", &ControlAudio::mAudio);
    DESCRIBE_FIELDS(d, inMusic, inSound, audioMusic, audioSound, mClip, timeUpdateSoundAttack);
    DESCRIBE_OPS(d, loadAudio, setAudio, btnMusic, btnSound, mSoundButton, runSoundWin, runSoundLose, runSoundReadyGo,
                 runSoundCombo, runSoundAttack, runSoundAttackTile, runSoundExplo, runSoundLighting, runSoundFreeze);
}

ControlAudio* ControlAudio::mAudio = nullptr;
int ControlAudio::inMusic = 1;
int ControlAudio::inSound = 1;

namespace {
constexpr float kHitSoundGap = 0.1f;
}

void ControlAudio::awake() {
    if (!registerLongLived(mAudio, this)) return;
    loadAudio();
    // A stored value other than 1 counts as off.
    if (audioMusic) audioMusic->setMute(inMusic != 1);
    if (audioSound) audioSound->setMute(inSound != 1);
}

// The countdown goes on falling below zero while no hit plays, since playHit tests only its sign.
void ControlAudio::update() { timeUpdateSoundAttack -= Time::deltaTime(); }

void ControlAudio::loadAudio() {
    inMusic = Store::main().getInt(TEXT_AUDIO_MUSIC, 1);
    inSound = Store::main().getInt(TEXT_AUDIO_SOUND, 1);
}

void ControlAudio::setAudio() {
    Store::main().setInt(TEXT_AUDIO_MUSIC, inMusic);
    Store::main().setInt(TEXT_AUDIO_SOUND, inSound);
    Store::main().save();
}

void ControlAudio::btnMusic() {
    inMusic = inMusic == 1 ? 0 : 1;
    if (audioMusic) audioMusic->setMute(inMusic != 1);
    setAudio();
}

void ControlAudio::btnSound() {
    inSound = inSound == 1 ? 0 : 1;
    if (audioSound) audioSound->setMute(inSound != 1);
    setAudio();
}

void ControlAudio::playClip(int index) {
    if (inSound != 1 || !audioSound) return;
    if (index < 0 || index >= static_cast<int>(mClip.size())) {
        Log::line("no sound clip " + std::to_string(index));
        return;
    }
    audioSound->playOneShot(mClip[index]);
}

void ControlAudio::playHit(int index) {
    if (inSound != 1 || !(timeUpdateSoundAttack < 0)) return;
    // The gap starts before the clip is looked up, so an index without a clip still holds back
    // hits for 0.1 s.
    timeUpdateSoundAttack = kHitSoundGap;
    playClip(index);
}

void ControlAudio::runSoundAttack() {
    // Testing here as well as in playHit avoids drawing a random number for a hit that will not
    // sound.
    if (inSound != 1 || !(timeUpdateSoundAttack < 0)) return;
    playHit(Random::range(CLIP_HIT_FIRST, CLIP_HIT_FIRST + CLIP_HIT_COUNT));
}

// mWay must be 0 to 4, which gives clips 2 to 6; 5 would play the win sound, because playClip
// checks only the bounds of the list.
void ControlAudio::runSoundAttackTile(int mWay) { playHit(CLIP_HIT_FIRST + mWay); }
