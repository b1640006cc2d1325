/*
 * Gives each test a store file in its own temporary directory, muted logging, and helpers that
 * build objects from JSON. SetUp empties the log, so logged() finds only what the test itself
 * caused. makeControllers builds the objects that set ControlGames::mCG, so call it before code
 * that reads that pointer.
 */
#pragma once
// A world with the long-lived controllers, a fresh store and the test assets.
#include <filesystem>

#include "core/control_data.h"
#include "core/control_games.h"
#include "platform/assets.h"
#include "platform/scene/object_builder.h"
#include "platform/store/store.h"
#include "probe.h"

class GameTest : public WorldTest {
protected:
    std::string storeDir;

    void SetUp() override {
        WorldTest::SetUp();
        Assets::setRoot(SWATTER_TEST_ASSETS);
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/swatter-test-XXXXXX";
        storeDir = mkdtemp(tmpl);
        Store::main().open(storeDir + "/store.json");
        Log::setQuiet(true);
        Log::drain();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Log::setQuiet(false);
        std::filesystem::remove_all(storeDir);
    }
    GameObject* build(const char* json) {
        ObjectBuilder b("test");
        return b.buildOne(jsonOf(json), nullptr);
    }
    // The controllers of the loading scene, as the game has them.
    void makeControllers(int mode = MODE_PLAY) {
        build(R"({"name":"ControlGames","components":{"ControlGames":{}}})");
        build(R"({"name":"ControlData","components":{"ControlData":{"arrAgeCost":[0,600,1200,2000],
                  "arrDataTouch":[{},{},{}]}}})");
        ControlGames::mCG->mMode = mode;
    }
    bool logged(const std::string& part) {
        // Draining takes the lines out, so a second call searches only what was logged since the
        // first.
        for (const std::string& l : Log::drain())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};
