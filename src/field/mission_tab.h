#pragma once
#include <vector>

#include "platform/object/component.h"
#include "platform/scene/prefab.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

// One mission target: kills needed of one bug kind.
class MissionTabItem : public Component {
    COMPONENT(MissionTabItem)
public:
    bool isCompleted = false;
    int inBug = 0;
    int mAmountMax = 0;
    int mAmount = 0;
    Image* mImg = nullptr;
    Text* mTextAmount = nullptr;
    GameObject* mObjDone = nullptr;  // the completed row's tick, hidden until then

    void setBug(int id, int amount) {
        inBug = id;
        mAmountMax = amount;
    }
    // Counts a kill of this row's kind; false for another kind.
    bool addBug(int id);

protected:
    void start() override;
};

// The mission targets of a mission level, one row each; it exists only in
// mission mode and removes itself in the other modes.
class MissionTab : public Component {
    COMPONENT(MissionTab)
public:
    static MissionTab* mMissionTab;
    RectTransform* mRT = nullptr;
    Prefab mObj;
    std::vector<MissionTabItem*> arrItemTabs;

    void setBugTarget(int id, int amount);
    // A kill by a tap in mission mode: counts on the matching rows, costs a
    // heart when none matches, wins when every row is complete.
    void setBugDead(int id);

protected:
    void awake() override;
    void onDestroy() override;
};
