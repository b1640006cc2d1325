/*
 * Turns taps on a plain home screen into a mode and a level held by the shared controllers, then
 * asks for SceneGames. The level label is rewritten at the start and after each step, while the
 * switch icons are compared with the audio controller in update, so a switch changed elsewhere
 * shows here too.
 */
#include "screens/mode_picker.h"

#include <algorithm>

#include "core/control_data.h"
#include "core/control_games.h"
#include "platform/object/describe.h"
#include "platform/saturate.h"
#include "platform/ui/text.h"
#include "screens/control_audio.h"
#include "screens/control_scene.h"

REGISTER_COMPONENT(ModePicker);

void ModePicker::describe(Describer<ModePicker>& d) {
    DESCRIBE_FIELDS(d, mTextLevel, mImgMusic, mImgSound, mSpriteMusicOn, mSpriteMusicOff, mSpriteSoundOn,
                    mSpriteSoundOff);
    DESCRIBE_OPS(d, btnMode, btnLevel);
}

void ModePicker::btnMode(int mode) {
    ControlScene* scenes = ControlScene::mControl;
    if (!scenes || scenes->mTimeScene > 0 || !ControlGames::mCG) return;
    if (ControlAudio::mAudio) ControlAudio::mAudio->mSoundButton();
    ControlGames::mCG->mMode = mode;
    ControlGames::mCG->isMissionMode = mode == MODE_MISSION;
    scenes->sendScene("SceneGames");
}

void ModePicker::btnLevel(int step) {
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    if (ControlAudio::mAudio) ControlAudio::mAudio->mSoundButton();
    // Saturating keeps a huge step from overflowing before the clamp; at level 1 a step of -1
    // gives 0 and lands on 1 again.
    data->inLvPlay = std::clamp(addSaturating(data->inLvPlay, step), 1, ControlData::LV_TILE_MAX);
    showLevel();
}

void ModePicker::showLevel() {
    if (mTextLevel && ControlData::mControlData) mTextLevel->text = "Level " + std::to_string(ControlData::mControlData->inLvPlay);
}

void ModePicker::update() {
    // The shown value starts at -1, so a switch of 0 or 1 sets its icon on the first update; later
    // only a change does.
    if (mImgMusic && mShownMusic != ControlAudio::inMusic) {
        mShownMusic = ControlAudio::inMusic;
        mImgMusic->sprite = mShownMusic == 1 ? mSpriteMusicOn : mSpriteMusicOff;
    }
    if (mImgSound && mShownSound != ControlAudio::inSound) {
        mShownSound = ControlAudio::inSound;
        mImgSound->sprite = mShownSound == 1 ? mSpriteSoundOn : mSpriteSoundOff;
    }
}
