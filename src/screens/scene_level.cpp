/*
 * Fills the level select with one button per level of the current mode and scrolls it to the
 * player's progress. SceneLevel picks the look and the number of each button; SceneLevelBtn then
 * writes its label from that number and handles its own taps. A playable button stores its level
 * in ControlData before it requests the playing scene, while a locked one runs a tween that calls
 * updateShake until the face is back in the middle.
 */
#include "screens/scene_level.h"

#include <algorithm>
#include <cmath>

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "screens/control_scene.h"

REGISTER_COMPONENT(SceneLevel);
REGISTER_COMPONENT(SceneLevelBtn);

void SceneLevel::describe(Describer<SceneLevel>& d) {
    DESCRIBE_FIELDS(d, mRT, mBtnPass, mBtnPlay, mBtnLock, mScroll, mTextTitle);
    DESCRIBE_OPS(d, btnBack);
}

void SceneLevelBtn::describe(Describer<SceneLevelBtn>& d) {
    DESCRIBE_FIELDS(d, inL, mTextLevel, mRTFace);
    DESCRIBE_OPS(d, btnPlay, btnLocked, setLevel, updateShake);
}

void SceneLevel::start() {
    ControlData* data = ControlData::mControlData;
    // Without a games controller the grid falls back to MODE_PLAY, and without saved data only
    // level 1 is open.
    const int mode = ControlGames::mCG ? ControlGames::mCG->mMode : MODE_PLAY;
    int count = ControlData::LV_MAX;
    int highest = data ? data->inLvMax : 1;
    if (mode == MODE_MISSION) {
        count = ControlData::LV_MISSION_MAX;
        highest = data ? data->inLvMaxMission : 1;
    } else if (mode == MODE_TILE) {
        count = ControlData::LV_TILE_MAX;
        highest = data ? data->inLvMaxTile : 1;
    }
    if (!mRT) return;
    for (int i = 1; i <= count; ++i) {
        // With highest at 5, levels 1 to 4 look passed, 5 is playable and 6 onwards are locked. A
        // highest above count makes them all passed.
        const Prefab& look = i < highest ? mBtnPass : i == highest ? mBtnPlay : mBtnLock;
        GameObject* clone = Resources::instantiate(look, mRT->gameObject());
        // The button's start builds its label from inL, so the number has to be in place before
        // that runs.
        if (auto* btn = clone ? clone->getComponent<SceneLevelBtn>() : nullptr) btn->inL = i;
    }
    // The division drops the remainder: highest 10 gives 2, so y is 2 * 160 - 320 = 0.
    mRT->anchoredPosition = {mRT->anchoredPosition.x, static_cast<float>(highest / 4) * ROW_STEP + FIRST_ROW_Y};
    if (mScroll) {
        mScroll->minY = FIRST_ROW_Y;
        // The last row may come up to the bottom of the view, no further: a highest
        // level past the last row (all passed) settles on the last rows.
        const float rows = static_cast<float>((count - 1) / 4 + 1);
        // Ten levels need 3 rows, 480 units; a view 600 high gives a limit of -120. A view 900
        // high would give -420, below minY, so the limit stays at -320.
        mScroll->maxY = std::max(FIRST_ROW_Y, rows * ROW_STEP - mScroll->rect().size().y);
    }
    if (data) data->runClear();
}

void SceneLevel::btnBack() {
    ControlAudio::playButtonSound();
    screens::requestScene("SceneHome");
}

void SceneLevelBtn::start() {
    if (mTextLevel) mTextLevel->text = (inL <= 9 ? "0" : "") + std::to_string(inL);
}

void SceneLevelBtn::btnLocked() {
    ControlAudio::playButtonSound();
    if (!mRTFace) return;
    TweenParams shake;
    shake.from = 0.0f;
    shake.to = 1.0f;
    shake.duration = SHAKE_SECONDS;
    shake.ease = Ease::Linear;
    // The method is named by a string, so renaming updateShake means changing this and its entry
    // in describe as well.
    shake.onUpdate = "updateShake";
    Tweener& tweens = Tweener::main();
    tweens.stop(mShakeTween);  // a tap during a shake starts it again
    mShakeTween = tweens.start(this, shake);
}

// Three swings left and right, dying away, back in the middle at the end.
void SceneLevelBtn::updateShake(float progress) {
    if (!mRTFace) return;
    constexpr float kTurns = 3;
    // The second factor shrinks the swing to zero: at progress 0.25 the sine is -1, so the face
    // stands 0.75 * 14 = 10.5 units to the left.
    const float swing = std::sin(progress * kTurns * 2 * 3.14159265f) * (1 - progress);
    mRTFace->anchoredPosition = {SHAKE_WIDTH * swing, mRTFace->anchoredPosition.y};
}

void SceneLevelBtn::btnPlay() {
    ControlAudio::playButtonSound();
    if (ControlData::mControlData) ControlData::mControlData->inLvPlay = inL;
    screens::requestScene("SceneGames");
}
