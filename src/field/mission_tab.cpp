/*
 * Keeps the kill targets of a mission and decides from them when a heart is lost and when the
 * level is won. The level adds rows through setBugTarget; each kill then goes through setBugDead
 * to all rows, which count it and show their progress. The static instance is set only in mission
 * mode, so users must check it for null.
 */
#include "field/mission_tab.h"

#include "core/control_games.h"
#include "core/screen_requests.h"
#include "field/game_header.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"

REGISTER_COMPONENT(MissionTab);

void MissionTab::describe(Describer<MissionTab>& d) {
    d.instance("mMissionTab", &MissionTab::mMissionTab);
    DESCRIBE_FIELDS(d, mRT, mObj, arrItemTabs);
    DESCRIBE_OPS(d, setBugTarget, setBugDead);
}
REGISTER_COMPONENT(MissionTabItem);

void MissionTabItem::describe(Describer<MissionTabItem>& d) {
    DESCRIBE_FIELDS(d, isCompleted, inBug, mAmountMax, mAmount, mImg, mTextAmount, mObjDone);
    DESCRIBE_OPS(d, setBug, addBug);
}

MissionTab* MissionTab::mMissionTab = nullptr;

namespace {
constexpr Color kDoneGreen{0.18f, 0.55f, 0.16f, 1};
}  // namespace

// Mission icons are the pictures "m/ig" followed by the bug kind.
void MissionTabItem::start() {
    // setBug has to run before this, because the icon and the "0/max" text use its values.
    mAmount = 0;
    isCompleted = false;
    if (mImg) mImg->sprite = Sprite::load("art/m/ig" + std::to_string(inBug) + ".svg");
    if (mTextAmount) mTextAmount->text = std::to_string(mAmount) + "/" + std::to_string(mAmountMax);
    if (mObjDone) mObjDone->setActive(false);
}

bool MissionTabItem::addBug(int id) {
    if (id != inBug) return false;
    ++mAmount;
    if (mAmount >= mAmountMax) {
        isCompleted = true;
        // Held at the maximum: with 3 needed, a fourth kill still shows 3/3. It also still returns
        // true, so extra kills of a finished kind cost no heart.
        mAmount = mAmountMax;
        if (mObjDone) mObjDone->setActive(true);
        if (mTextAmount) mTextAmount->color = kDoneGreen;
    }
    if (mTextAmount) mTextAmount->text = std::to_string(mAmount) + "/" + std::to_string(mAmountMax);
    return true;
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
    GameObject* row = Resources::instantiate(mObj, mRT ? mRT->gameObject() : gameObject());
    auto* item = row ? row->getComponent<MissionTabItem>() : nullptr;
    if (!item) {
        // A row that could not be made is not stored, so it does not count towards the win.
        Log::line("mission panel: its row template has no MissionTabItem");
        return;
    }
    item->setBug(id, amount);
    arrItemTabs.push_back(item);
}

void MissionTab::setBugDead(int id) {
    bool matched = false, allComplete = true;
    // No early exit: two rows of one kind both count the kill, and the win needs the state of
    // every row.
    for (MissionTabItem* row : arrItemTabs) {
        if (!row) continue;
        if (row->addBug(id)) matched = true;
        if (!row->isCompleted) allComplete = false;
    }
    // With targets 2 and 5, a kill of kind 7 matches no row and takes one heart.
    if (!matched && GameHeader::mGH) --GameHeader::mGH->inHeart;
    if (allComplete) screens::showGameEnd(true, GameHeader::mGH ? GameHeader::mGH->inScore : 0);
}
