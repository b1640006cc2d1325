/*
 * Runs the mission panel, which exists only in mission mode, and its rows. On awake the panel
 * either destroys its object or makes itself reachable through the static mMissionTab. Each
 * setBugTarget call then copies the row template, hands the copy its target and keeps it in
 * arrItemTabs. A row's own start resets its progress and draws its icon and count.
 */
#include "core/mission_tab.h"

#include "core/control_games.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(MissionTab);

void MissionTab::describe(Describer<MissionTab>& d) {
    d.instance("mMissionTab", &MissionTab::mMissionTab);
    DESCRIBE_FIELDS(d, mRT, mObj, arrItemTabs);
    DESCRIBE_OPS(d, setBugTarget);
}
REGISTER_COMPONENT(MissionTabItem);

void MissionTabItem::describe(Describer<MissionTabItem>& d) {
    DESCRIBE_FIELDS(d, isCompleted, inBug, mAmountMax, mAmount, mImg, mTextAmount);
    DESCRIBE_OPS(d, setBug);
}

MissionTab* MissionTab::mMissionTab = nullptr;

// Mission icons are the pictures "m/ig" followed by the bug kind.
void MissionTabItem::start() {
    mAmount = 0;
    isCompleted = false;
    // With inBug 3 this loads art/m/ig3.svg.
    if (mImg) mImg->sprite = Sprite::load("art/m/ig" + std::to_string(inBug) + ".svg");
    if (mTextAmount) mTextAmount->text = std::to_string(mAmount) + "/" + std::to_string(mAmountMax);
}

void MissionTab::awake() {
    if (gameMode() != MODE_MISSION) {
        gameObject()->world()->destroy(gameObject());
        return;
    }
    mMissionTab = this;
    mRT = &rect();
}

void MissionTab::onDestroy() {
    arrItemTabs.clear();
}

void MissionTab::setBugTarget(int id, int amount) {
    // mRT is null until awake has run, so the panel's own object stands in for it.
    GameObject* row = Resources::instantiate(mObj, mRT ? mRT->gameObject() : gameObject());
    auto* item = row ? row->getComponent<MissionTabItem>() : nullptr;
    if (!item) {
        Log::line("mission panel: its row template has no MissionTabItem");
        return;
    }
    item->setBug(id, amount);
    arrItemTabs.push_back(item);
}
