#pragma once
// The playing field on small test templates (tests/assets/templates/field):
// the controllers, the header with hearts and gauges, score pop-ups, the
// shake, the missions panel, the tile hit line, a level runner with a script
// and the tap capture, brought into play the way the game gets there.
#include <ostream>
#include <string>

#include "core/ads_manager.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "field/game_score.h"
#include "field/game_tile_line.h"
#include "field/game_vibrate.h"
#include "field/mission_tab.h"
#include "field/object_combo.h"
#include "field/object_item.h"
#include "field/object_move.h"
#include "game_fixture.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/input/input.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/random.h"
#include "platform/scene/prefab.h"
#include "platform/ui/camera.h"

inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

class FieldTest : public GameTest {
protected:
    // The touch band, world y, both bounds excluded.
    static constexpr float kBandMin = -7.0f;
    static constexpr float kBandMax = 5.5f;

    GameLevel* level = nullptr;
    GameHeader* header = nullptr;
    ObjectCombo* combo = nullptr;

    struct Options {
        bool comboFirst = false;  // the tap capture before the level in the tree (its update runs first)
        int ice = 0, fire = 0, bomb = 0;  // item levels; 0: not owned, the gauge hides
        float speed = 100;                // curved paths, canvas units per second
    };

    // Builds the field of a mode with a level script, runs the five frames of
    // the start-up and enters play. By default the tap capture comes after
    // the level in the tree, so its own update runs after the runner's.
    void startField(int mode, const std::string& script, Options o) {
        Random::seed(7);
        Store::main().setInt("silv0", o.ice);
        Store::main().setInt("silv1", o.fire);
        Store::main().setInt("silv2", o.bomb);
        makeControllers(mode);
        ControlData* d = ControlData::mControlData;
        d->mBugSpeedMin = d->mBugSpeedMax = o.speed;
        d->mBombEff = Resources::load("field/BombEffect");
        build(R"({"name":"Ads","components":{"AdsManager":{}}})");
        ObjectCombo::mY_Min = kBandMin;
        ObjectCombo::mY_Max = kBandMax;
        Resources::instantiate(Resources::load("field/Hud"), nullptr);
        if (o.comboFirst) buildCombo();
        Json node = jsonOf(R"({"base":"levels/LevelBase","name":"Level"})");
        node["components"]["GameLevel"]["mTextLevels"] = script;
        level = build(dumpJson(node).c_str())->getComponent<GameLevel>();
        if (!o.comboFirst) buildCombo();
        header = GameHeader::mGH;
        for (int i = 0; i < 5; ++i) frame();
        ControlGames::mCG->sendStatusPlay();
    }
    void startField(int mode, const std::string& script = "") { startField(mode, script, Options{}); }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Frames of dt until at least the given seconds have passed.
    void runSeconds(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds; t += dt) frame(dt);
    }

    // A bug that does not move, on the bug layer at an anchored position, in
    // the runner's list; it takes taps from the next frame on.
    ObjectItem* still(int kind, Vec2 at, int blood = 1) {
        GameObject* go = Resources::instantiate(Resources::load("field/StillBug"), level->arrLayout[0]->gameObject());
        auto* bug = go->getComponent<ObjectItem>();
        bug->inBug = kind;
        bug->mBlood = blood;
        go->rect().anchoredPosition = at;
        level->arrItem.push_back(bug);
        return bug;
    }

    // A finger on a world point: it begins in the next frame.
    static void tapAt(Vec2 world) {
        const Vec3 screen = Camera::main().worldToScreenPoint({world.x, world.y, 0});
        Input::injectTap({screen.x, screen.y});
    }
    // A tap as the capture leaves it: a touch record and the frame's tap flag.
    void record(Vec2 world) {
        combo->runTouchSave({world.x, world.y, 0});
        combo->isTouch = true;
    }

    static Vec2 worldOf(const Component* c) { return c->rect().worldPosition().xy(); }
    static std::string animationOf(const Component* c) {
        const auto* a = c->getComponent<SkeletonAnimation>();
        return a ? a->currentAnimation() : "";
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        world.forEachObject([&](GameObject* go) { n += go->name == name && !go->isDestroyed(); });
        return n;
    }
    int status() const { return ControlGames::mCG->mStatus; }

private:
    void buildCombo() {
        combo = Resources::instantiate(Resources::load("field/Combo"), nullptr)->getComponent<ObjectCombo>();
    }
};
