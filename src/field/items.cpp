/*
 * Runs the power items on three timers. The header gauge counts down during play, then asks the
 * level for one strike a frame until its quota is used, and starts over. A struck bug's badge
 * holds the item type and the time to the kill, and is advanced by the bug and not by an update of
 * its own. The bomb effect just waits and destroys itself.
 */
#include "field/items.h"

#include <algorithm>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_level.h"
#include "field/object_item.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(HeaderItemAttack);
REGISTER_COMPONENT(ItemBugEff);
REGISTER_COMPONENT(ObjBombDestroy);

void HeaderItemAttack::describe(Describer<HeaderItemAttack>& d) {
    DESCRIBE_FIELDS(d, mType, mImgFill, mTextPercent, mTimeUpdate, mTimeItemMax, mLv, mAmountEnemyAttackMax,
                    mAmountEnemyAttack);
}

void ItemBugEff::describe(Describer<ItemBugEff>& d) {
    DESCRIBE_FIELDS(d, mI, mImgMain, mImgFill, mTimeUpdate, mItemType);
    DESCRIBE_OPS(d, mmmItemsCall, mmmUpdate);
}

void ObjBombDestroy::describe(Describer<ObjBombDestroy>& d) { DESCRIBE_FIELDS(d, mTimeUpdate); }

namespace {
// From a strike to the bug's death, by item: ice never kills by itself.
float killDelay(int item, float unchanged) {
    switch (item) {
        // 25000 seconds is almost seven hours, which no level reaches, so the kill in mmmUpdate
        // does not come about for ice.
        case ControlData::ItemIce: return 25000;
        case ControlData::ItemFire: return 0.5f;
        case ControlData::ItemBomb: return 0.5f;
        default: return unchanged;
    }
}
}  // namespace

void HeaderItemAttack::start() {
    ControlData* data = ControlData::mControlData;
    // Missing data counts as level 0, which also means data is known to exist below the early
    // return.
    mLv = data ? data->runItemLvGet(mType) : 0;
    if (mLv <= 0) {
        // Not owned: hidden and inert for the rest of the scene.
        gameObject()->setActive(false);
        return;
    }
    mTimeItemMax = data->runItemTimeCountDown(mType, mLv);
    mAmountEnemyAttackMax = mAmountEnemyAttack = data->runItemAmountBug(mType, mLv);
    mTimeUpdate = mTimeItemMax;
    if (mTextPercent) mTextPercent->text.clear();
    if (mImgFill) mImgFill->fillAmount = 1;
}

void HeaderItemAttack::update() {
    // Outside play the countdown stands still, so a pause neither charges the gauge nor uses
    // strikes.
    if (gameStatus() != GAMES_PLAY || mLv <= 0) return;
    mTimeUpdate -= Time::deltaTime();
    if (mTimeUpdate >= 0) {
        // Charging: the fill empties as the charge grows.
        if (mImgFill) mImgFill->fillAmount = mTimeItemMax > 0 ? std::clamp(mTimeUpdate / mTimeItemMax, 0.0f, 1.0f) : 0;
        // With a maximum of 20 s and 5 s left, the fill is 0.25 and the text 75%. A maximum of 0
        // would divide by zero, so it reads as 100%.
        const int percent = mTimeItemMax > 0 ? static_cast<int>((mTimeItemMax - mTimeUpdate) / mTimeItemMax * 100) : 100;
        if (mTextPercent) mTextPercent->text = std::to_string(percent) + "%";
        return;
    }
    if (mTextPercent) mTextPercent->text.clear();
    // With a quota of 3, three successful strikes bring it to 0, and the next frame refills it and
    // restarts the countdown.
    if (mAmountEnemyAttack <= 0) {
        mAmountEnemyAttack = mAmountEnemyAttackMax;
        mTimeUpdate = mTimeItemMax;
        if (mImgFill) mImgFill->fillAmount = 1;
        return;
    }
    // One strike a frame; a full gauge waits while no bug qualifies.
    if (GameLevel::mGL && GameLevel::mGL->isItemActive(mType)) --mAmountEnemyAttack;
}

void ItemBugEff::start() {
    if (!mI && gameObject()->parent()) mI = gameObject()->parent()->getComponent<ObjectItem>();
}

void ItemBugEff::mmmItemsCall(int mItemTypeX) {
    // Looked up here as well as in start, so a call that comes before start still finds its bug.
    if (!mI && gameObject()->parent()) mI = gameObject()->parent()->getComponent<ObjectItem>();
    gameObject()->setActive(true);
    mItemType = mItemTypeX;
    ControlData* data = ControlData::mControlData;
    // A type outside the sprite list leaves the old pictures in place.
    if (data && mItemType >= 0 && mItemType < static_cast<int>(data->arrItemSprite.size())) {
        if (mImgMain) mImgMain->sprite = data->arrItemSprite[mItemType];
        if (mImgFill) mImgFill->sprite = data->arrItemSprite[mItemType];
    }
    mTimeUpdate = killDelay(mItemType, mTimeUpdate);
}

void ItemBugEff::mmmUpdate() {
    mTimeUpdate -= Time::deltaTime();
    if (!(mTimeUpdate < 0)) return;
    // Pushed far ahead before the kill, so further calls do not kill the same bug again.
    mTimeUpdate = 12000;
    // Taken before runDead, so the bomb goes off where the bug was hit.
    const Vec3 at = rect().worldPosition();
    if (mI) mI->runDead();  // its death hides the badge
    if (mItemType == ControlData::ItemBomb && GameLevel::mGL) GameLevel::mGL->mmmBombEff(at);
}

void ObjBombDestroy::update() {
    mTimeUpdate -= Time::deltaTime();
    if (!(mTimeUpdate < 0)) return;
    // Rearmed so that another update before the removal does not ask for it twice.
    mTimeUpdate = 1000;
    gameObject()->world()->destroy(gameObject());
}
