/*
 * Sells upgrades for gold and gives gold for advertisements. Each purchase goes through pay, which
 * plays the button sound, checks the balance and takes the price; the caller then raises the item
 * and refreshes the labels that depend on it. ControlData holds coins and item levels, so the
 * panel keeps only the open tab in inModes. mLoadTabs has to follow each change of inModes, as it
 * alone turns that number into visible tabs.
 */
#include "screens/game_shop.h"

#include <cstdio>

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/rewarded_ads.h"

REGISTER_COMPONENT(GameShop);

void GameShop::describe(Describer<GameShop>& d) {
    d.instance("mGS", &GameShop::mGS);
    DESCRIBE_FIELDS(d, mImgGold, mImgItems, mSGoldOn, mSGoldOff, mSItemOn, mSItemOff, mTabGold, mTabItems, arrTextDes,
                    arrTextUpgrade, arrTextCost, mBtnBomb, mTextBomb, inModes);
    DESCRIBE_OPS(d, showShop, btnTabGold, btnTagItems, btnWatchAds, callRewardAds, btnThunder, btnIce, btnFire, btnBomb,
                 btnClose, mLoadTabs, mmmLoadImg, mmmBombLoad);
}

GameShop* GameShop::mGS = nullptr;

namespace {
constexpr int PRICE_UPGRADE = 100;
constexpr int PRICE_UNLOCK = 800;

ControlData* profile() { return ControlData::mControlData; }
// Without a profile each item reads as level 0, so fire shows as locked and the bomb as not owned.
int itemLevel(int item) { return profile() ? profile()->runItemLvGet(item) : 0; }
// Labels are set up outside this code, so a short list or an empty slot is skipped.
void setText(const std::vector<Text*>& labels, size_t i, std::string text) {
    if (i < labels.size() && labels[i]) labels[i]->text = std::move(text);
}
std::string oneDecimal(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
    return buf;
}
std::string green(const std::string& s) { return "<color=green>" + s + "</color>"; }
}  // namespace

void GameShop::awake() {
    mGS = this;
    gameObject()->setActive(false);
    mmmBombLoad();
    mmmLoadImg();
}

void GameShop::onDestroy() {
    arrTextDes.clear();
    arrTextUpgrade.clear();
    arrTextCost.clear();
}

void GameShop::showShop(bool isTabGold) {
    gameObject()->setActive(true);
    if (ControlGames::mCG) ControlGames::mCG->sendStatusShop();
    // The tab is chosen anew on each opening; the one last used is not remembered.
    inModes = isTabGold ? 0 : 1;
    mLoadTabs();
}

void GameShop::btnTabGold() {
    ControlAudio::playButtonSound();
    inModes = 0;
    mLoadTabs();
}

void GameShop::btnTagItems() {
    ControlAudio::playButtonSound();
    inModes = 1;
    mLoadTabs();
}

void GameShop::mLoadTabs() {
    const bool gold = inModes == 0;
    if (mTabGold) mTabGold->setActive(gold);
    if (mTabItems) mTabItems->setActive(!gold);
    if (mImgGold) mImgGold->sprite = gold ? mSGoldOn : mSGoldOff;
    if (mImgItems) mImgItems->sprite = gold ? mSItemOff : mSItemOn;
}

void GameShop::btnWatchAds() {
    ControlAudio::playButtonSound();
    // The callback goes through mGS instead of capturing this, because the advertisement may
    // finish much later.
    showRewardedAd([] {
        if (mGS) mGS->callRewardAds();
    });
}

void GameShop::callRewardAds() {
    ControlAudio::playButtonSound();
    if (!profile()) return;
    profile()->mAddCoins(GOLD_ADS);
    // inCoins is read after the reward was added, so the notice is built from the new balance.
    screens::showNotice("Notice", goldNotice(GOLD_ADS, profile()->inCoins));
}

// True means that the price was taken and that a profile exists, which is why the callers use
// profile() without a check. A balance equal to the price is enough.
bool GameShop::pay(int price) {
    ControlAudio::playButtonSound();
    if (!profile()) return false;
    if (profile()->inCoins < price) {
        screens::showNotice("Notice", "You are not enough gold.");
        return false;
    }
    profile()->mAddCoins(-price);
    return true;
}

void GameShop::btnThunder() {
    if (pay(PRICE_UPGRADE)) profile()->mAddThunder(1);
}

void GameShop::btnIce() {
    if (!pay(PRICE_UPGRADE)) return;
    // The new level is stored before mmmLoadImg, which reads it back to describe the next step.
    profile()->runItemLvSet(ControlData::ItemIce, itemLevel(ControlData::ItemIce) + 1);
    mmmLoadImg();
}

void GameShop::btnFire() {
    // The level is read before paying because it decides the price: from level 0 fire costs 800
    // and becomes level 1, from level 1 it costs 100 and becomes level 2.
    const int level = itemLevel(ControlData::ItemFire);
    if (!pay(level <= 0 ? PRICE_UNLOCK : PRICE_UPGRADE)) return;
    profile()->runItemLvSet(ControlData::ItemFire, level + 1);
    mmmLoadImg();
}

void GameShop::btnBomb() {
    if (!pay(PRICE_UNLOCK)) return;
    // The bomb has no further levels: it is set to 1, and mmmBombLoad then hides its button.
    profile()->runItemLvSet(ControlData::ItemBomb, 1);
    mmmBombLoad();
}

void GameShop::btnClose() {
    ControlAudio::playButtonSound();
    gameObject()->setActive(false);
    if (ControlGames::mCG) ControlGames::mCG->sendStatusPlay();
}

// Compares level lv with lv + 1, so a row at level 2 shows the values of 2 and 3 with an arrow
// between them. Locked fire has a fixed text, returned before the profile is needed; otherwise a
// missing profile gives an empty string.
std::string GameShop::itemDescription(int item, int lv) {
    const bool fire = item == ControlData::ItemFire;
    if (fire && lv <= 0) return "Kill: 1\nCoundown: <color=green>13</color>\nkill enemy.";
    ControlData* data = profile();
    if (!data) return {};
    const std::string kill = "Kill: " + green(std::to_string(data->runItemAmountBug(item, lv))) + "->" +
                             green(std::to_string(data->runItemAmountBug(item, lv + 1)));
    const std::string countdown = std::string(fire ? "Coundown: " : "Count down:") +
                                  green(oneDecimal(data->runItemTimeCountDown(item, lv))) + "->" +
                                  green(oneDecimal(data->runItemTimeCountDown(item, lv + 1)));
    return kill + "\n" + countdown + "\n" + (fire ? "kill enemy." : "Slow enemy.");
}

void GameShop::mmmLoadImg() {
    const int ice = itemLevel(ControlData::ItemIce);
    const int fire = itemLevel(ControlData::ItemFire);
    setText(arrTextUpgrade, 0, "UPGRADE");
    setText(arrTextUpgrade, 1, fire <= 0 ? "UNLOCK" : "UPGRADE");
    // These texts repeat PRICE_UNLOCK and PRICE_UPGRADE by hand, so a change of price has to be
    // made here too.
    setText(arrTextCost, 1, fire <= 0 ? "800" : "100");
    setText(arrTextDes, 0, itemDescription(ControlData::ItemIce, ice));
    setText(arrTextDes, 1, itemDescription(ControlData::ItemFire, fire));
}

void GameShop::mmmBombLoad() {
    const bool owned = itemLevel(ControlData::ItemBomb) > 0;
    if (mBtnBomb) mBtnBomb->setActive(!owned);
    if (mTextBomb) mTextBomb->gameObject()->setActive(!owned);
}
