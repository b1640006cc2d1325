#include "screens/menu_age.h"

#include "core/ads_manager.h"
#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/screen_requests.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/game_shop.h"

REGISTER_COMPONENT(MenuAge);

void MenuAge::describe(Describer<MenuAge>& d) {
    DESCRIBE_FIELDS(d, mObjSel, arrObjMain, arrAgeGameobj, arrAgeTextCost);
    DESCRIBE_OPS(d, showAge, btnAge, btnClose, mReload);
}

namespace {
int price(int age) {
    ControlData* data = ControlData::mControlData;
    if (!data || age < 0 || age >= static_cast<int>(data->arrAgeCost.size())) return 0;
    return data->arrAgeCost[static_cast<size_t>(age)];
}
}  // namespace

void MenuAge::awake() {
    isCreated = true;
    ownStartClass();
    placeMarker();
    gameObject()->setActive(false);
}

void MenuAge::onEnable() {
    if (!isCreated) return;  // the first activation hides the dialog instead
    placeMarker();
    mReload();
}

// A new install plays as the start class before it ever sees this dialog: that
// class is the player's own, so coming back to it after trying another is free.
void MenuAge::ownStartClass() {
    if (ControlData::mControlData && price(AdsManager::AGE_START) > 0)
        ControlData::mControlData->runAgeSave(AdsManager::AGE_START);
}

void MenuAge::placeMarker() {
    if (!mObjSel || !AdsManager::mAds) return;
    // A stored class outside the list has no entry to mark: the marker hides.
    const int age = AdsManager::mAds->inAGE;
    const bool known = age >= 0 && age < static_cast<int>(arrObjMain.size()) && arrObjMain[static_cast<size_t>(age)];
    mObjSel->setActive(known);
    if (known) mObjSel->rect().setWorldPosition(arrObjMain[static_cast<size_t>(age)]->rect().worldPosition());
}

void MenuAge::mReload() {
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    for (size_t i = 0; i < data->arrAgeCost.size(); ++i) {
        const int cost = data->arrAgeCost[i];
        if (i < arrAgeGameobj.size() && arrAgeGameobj[i]) arrAgeGameobj[i]->setActive(cost > 0);
        if (cost > 0 && i < arrAgeTextCost.size() && arrAgeTextCost[i]) arrAgeTextCost[i]->text = std::to_string(cost);
    }
}

void MenuAge::showAge() { gameObject()->setActive(true); }

void MenuAge::btnAge(int mAge) {
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    const int cost = price(mAge);
    if (cost <= 0) {
        if (AdsManager::mAds) AdsManager::mAds->mAgeSet(mAge);
        gameObject()->setActive(false);
    } else if (data->inCoins < cost) {
        if (GameShop::mGS) GameShop::mGS->showShop(true);
    } else {
        data->mAddCoins(-cost);
        data->runAgeSave(mAge);
        mReload();
    }
}

void MenuAge::btnClose() {
    ControlAudio::playButtonSound();
    gameObject()->setActive(false);
}
