/*
 * Replaces the current world's scene with one read from a scene file. A request made during a
 * frame is kept as a pending name until applyPendingLoad; otherwise it loads at once. Both paths
 * end in loadNow, which finishes its checks before it touches the world.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/assets.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/picture_preparer.h"
#include "platform/object/world.h"

namespace {
// Without dots or slashes, a name cannot lead out of the scenes folder.
bool validName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}
}  // namespace

void SceneManager::loadScene(const std::string& name) {
    SceneManager& scenes = main();
    if (!scenes.mInFrame) loadNow(name);
    else if (!validName(name)) Log::line("no scene \"" + name + "\"");
    else scenes.mPending = name;
}

bool SceneManager::loadNow(const std::string& name) {
    if (!validName(name)) {
        Log::line("no scene \"" + name + "\"");
        return false;
    }
    const std::string file = "scenes/" + name + ".json";
    if (!Assets::exists(file)) {
        Log::line("no scene \"" + name + "\"");
        return false;
    }
    Json scene;
    std::string error;
    if (!Assets::readJson(file, scene, error)) {
        Log::line(error + "; scene not loaded");
        return false;
    }
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        Log::line(file + ": a scene must be an object with a list \"objects\"; scene not loaded");
        return false;
    }
    World& world = World::current();
    world.clearScene();
    // Set before building, so activeScene() already gives the new name while the objects are made.
    main().mActive = name;
    Log::line("scene " + name);
    ObjectBuilder builder(file);
    builder.buildMany(scene["objects"], nullptr);
    world.service<PicturePreparer>().sceneLoaded(name);
    return true;
}

void SceneManager::applyPendingLoad() {
    if (mPending.empty()) return;
    std::string name;
    // Emptying mPending before the load means a request made while loading is kept for the next
    // call.
    name.swap(mPending);
    loadNow(name);
}
