/*
 * Turns a tap on the button into a strike on the bugs in play, and keeps the button's look in step
 * with the charges. The charges live in ControlData; this component only remembers the count it
 * last drew. A strike walks the level's item list, picks how each bug dies, and pays one charge at
 * the end if anything was hit.
 */
#include "field/header_thunder.h"

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "field/game_level.h"
#include "field/mission_tab.h"
#include "field/object_item.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(HeaderThunder);

void HeaderThunder::describe(Describer<HeaderThunder>& d) {
    DESCRIBE_FIELDS(d, mTextCount, mImgButton, mSpriteReady, mSpriteEmpty, mImgIcon, mColorIconEmpty, mFlash, mBolt,
                    inThunderShown);
    DESCRIBE_OPS(d, btnThunder, runThunder);
}

namespace {
int thunderCharges() { return ControlData::mControlData ? ControlData::mControlData->inThunder : 0; }

bool isStruckByThunder(const ObjectItem* bug) {
    // A bug that has not started or has no blood left is passed over, so it neither draws a bolt
    // nor helps to use up a charge.
    return bug && bug->isStart && bug->mBlood > 0 && bug->inBug != ControlData::BUG_ROBOT;
}

// In a mission only a target kind counts as a tap kill; a decoy dies without
// costing the heart a wrong tap would.
bool countsAsThunderKill(int kind) {
    // With mission targets of kinds 2 and 5, a bug of kind 5 gets runTouchKill and one of kind 7
    // gets runDead.
    if (gameMode() != MODE_MISSION) return true;
    if (!MissionTab::mMissionTab) return false;
    for (const MissionTabItem* row : MissionTab::mMissionTab->arrItemTabs)
        if (row && row->inBug == kind) return true;
    return false;
}
}  // namespace

void HeaderThunder::btnThunder() {
    if (gameStatus() != GAMES_PLAY) return;
    if (thunderCharges() <= 0) {
        ControlAudio::playButtonSound();
        screens::showShopItems();
        return;
    }
    // A strike that hits nothing keeps the charge and gives just the button sound.
    if (runThunder() == 0) ControlAudio::playButtonSound();
}

int HeaderThunder::runThunder() {
    GameLevel* level = GameLevel::mGL;
    ControlData* data = ControlData::mControlData;
    if (!level || !data || data->inThunder <= 0) return 0;
    int killed = 0;
    // By index, size read again: a big spider's death adds its two small ones,
    // which are not on the field yet.
    for (size_t i = 0; i < level->arrItem.size(); ++i) {
        ObjectItem* bug = level->arrItem[i];
        if (!isStruckByThunder(bug)) continue;
        strike(bug);
        ++killed;
    }
    if (killed == 0) return 0;
    // Paid once per strike, however many bugs fell, and only after the loop has shown that there
    // was one.
    data->mAddThunder(-1);
    if (ControlAudio::mAudio) ControlAudio::mAudio->runSoundLighting();
    if (mFlash) Resources::instantiate(mFlash, nullptr);
    return killed;
}

void HeaderThunder::strike(ObjectItem* bug) {
    // Read before the kill, so the bolt lands where the bug stood whatever its death does to it.
    const Vec3 at = bug->rect().worldPosition();
    if (countsAsThunderKill(bug->inBug)) bug->runTouchKill();
    else bug->runDead();
    if (!mBolt || !bug->gameObject()->parent()) return;
    if (GameObject* bolt = Resources::instantiate(mBolt, bug->gameObject()->parent())) bolt->rect().setWorldPosition(at);
}

void HeaderThunder::lateUpdate() {
    const int charges = thunderCharges();
    // The shown count begins at -1, so the first pass draws even with 0 charges; after that the
    // button is redrawn only on a change.
    if (charges != inThunderShown) drawCount(charges);
}

void HeaderThunder::drawCount(int charges) {
    inThunderShown = charges;
    if (mTextCount) mTextCount->text = charges > 0 ? std::to_string(charges) : "+";
    if (mImgButton) mImgButton->sprite = charges > 0 ? mSpriteReady : mSpriteEmpty;
    if (mImgIcon) mImgIcon->color = charges > 0 ? Color{1, 1, 1, 1} : mColorIconEmpty;
}
