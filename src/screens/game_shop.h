#pragma once
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/render/sprite.h"

class GameObject;
class Image;
class Text;

// The shop panel: a gold tab (gold for a rewarded advertisement) and an items
// tab that spends gold on thunder charges, ice and fire levels and the bomb.
// Each item row tells what its next level brings.
class GameShop : public Component {
    COMPONENT(GameShop)
public:
    static GameShop* mGS;
    Image* mImgGold = nullptr;
    Image* mImgItems = nullptr;
    Sprite mSGoldOn, mSGoldOff, mSItemOn, mSItemOff;
    GameObject* mTabGold = nullptr;
    GameObject* mTabItems = nullptr;
    std::vector<Text*> arrTextDes;      // 0 ice, 1 fire
    std::vector<Text*> arrTextUpgrade;  // 0 ice, 1 fire
    std::vector<Text*> arrTextCost;     // only 1 (fire) is written
    GameObject* mBtnBomb = nullptr;
    Text* mTextBomb = nullptr;

    void showShop(bool isTabGold);
    void btnTabGold();
    void btnTagItems();
    void btnWatchAds();
    void callRewardAds();
    void btnThunder();
    void btnIce();
    void btnFire();
    void btnBomb();
    void btnClose();
    void mLoadTabs();
    void mmmLoadImg();
    void mmmBombLoad();

    // The description of an item row at item level lv (ice or fire).
    static std::string itemDescription(int item, int lv);

protected:
    void awake() override;
    void onDestroy() override;

private:
    int inModes = 0;  // 0 gold tab, 1 items tab

    // Takes the price when the player has it; else tells the player.
    bool pay(int price);
};
