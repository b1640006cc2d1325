#include "screens/mode_picker.h"

#include <algorithm>

#include "core/control_data.h"
#include "core/control_games.h"
#include "platform/object/describe.h"
#include "platform/ui/text.h"
#include "screens/control_audio.h"
#include "screens/control_scene.h"

REGISTER_COMPONENT(ModePicker);

void ModePicker::describe(Describer<ModePicker>& d) {
    d.field("mTextLevel", &ModePicker::mTextLevel)
        .field("mImgMusic", &ModePicker::mImgMusic)
        .field("mImgSound", &ModePicker::mImgSound)
        .op("btnMode", &ModePicker::btnMode)
        .op("btnLevel", &ModePicker::btnLevel);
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
    data->inLvPlay = std::clamp(data->inLvPlay + step, 1, ControlData::LV_TILE_MAX);
    showLevel();
}

void ModePicker::showLevel() {
    if (mTextLevel && ControlData::mControlData) mTextLevel->text = "Level " + std::to_string(ControlData::mControlData->inLvPlay);
}

void ModePicker::update() {
    if (mImgMusic && mShownMusic != ControlAudio::inMusic) {
        mShownMusic = ControlAudio::inMusic;
        mImgMusic->sprite = Sprite::load(mShownMusic == 1 ? "art/ui/icon_music_on.svg" : "art/ui/icon_music_off.svg");
    }
    if (mImgSound && mShownSound != ControlAudio::inSound) {
        mShownSound = ControlAudio::inSound;
        mImgSound->sprite = Sprite::load(mShownSound == 1 ? "art/ui/icon_sound_on.svg" : "art/ui/icon_sound_off.svg");
    }
}
