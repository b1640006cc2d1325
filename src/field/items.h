#pragma once
#include "platform/object/component.h"

class Image;
class ObjectItem;
class Text;

// One power-item gauge of the in-game header: it charges over the item's
// countdown and, when full, strikes the item's number of bugs, one a frame.
class HeaderItemAttack : public Component {
    COMPONENT(HeaderItemAttack)
public:
    int mType = 0;  // Item: ice, fire or bomb
    Image* mImgFill = nullptr;
    Text* mTextPercent = nullptr;
    float mTimeUpdate = 0;  // countdown to the next strike; below 0 while full
    float mTimeItemMax = 0;
    int mLv = 0;  // the item's level; 0: not owned
    int mAmountEnemyAttackMax = 0;
    int mAmountEnemyAttack = 0;

protected:
    void start() override;
    void update() override;
};

// The power-item badge on a bug: shown when an item strikes it; fire and
// bomb kill the bug after 0.5 s, ice only slows it.
class ItemBugEff : public Component {
    COMPONENT(ItemBugEff)
public:
    ObjectItem* mI = nullptr;
    Image* mImgMain = nullptr;
    Image* mImgFill = nullptr;
    float mTimeUpdate = 15000;  // time left before the item kills the bug
    int mItemType = 0;

    void mmmItemsCall(int mItemTypeX);
    // One frame of the shown badge; called by its bug while it is alive in play.
    void mmmUpdate();

protected:
    void start() override;
};

// The bomb effect left where a bomb struck: it removes itself after its time.
class ObjBombDestroy : public Component {
    COMPONENT(ObjBombDestroy)
public:
    float mTimeUpdate = 1;

protected:
    void update() override;
};
