#pragma once
#include <vector>

#include "platform/object/component.h"

class GameObject;
class Text;

// The age dialog of the main menu: four age classes, a marker on the chosen
// one, price badges on classes still to buy. A purchase makes a class free
// for good without choosing it; a tap on a free class chooses it. The class
// a new install starts in is owned from the start.
class MenuAge : public Component {
    COMPONENT(MenuAge)
public:
    GameObject* mObjSel = nullptr;
    std::vector<GameObject*> arrObjMain;
    std::vector<GameObject*> arrAgeGameobj;
    std::vector<Text*> arrAgeTextCost;

    void showAge();  // bound to the menu's age button
    void btnAge(int mAge);
    void btnClose();
    void mReload();

protected:
    void awake() override;
    void onEnable() override;

private:
    bool isCreated = false;
    void ownStartClass();
    void placeMarker();
};
