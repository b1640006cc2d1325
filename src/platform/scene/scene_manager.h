#pragma once
#include <string>

#include "platform/object/world_service.h"

// Scenes are data files "scenes/<name>.json" holding a list of root objects.
// Loading one replaces the current world's scene; roots marked to survive stay.
class SceneManager : public WorldService {
public:
    // Loads now when called between frames, at the end of the frame otherwise.
    static void loadScene(const std::string& name);
    // Loads at once; false (and a log line) when the scene is unknown or
    // malformed, in which case the current scene stays.
    static bool loadNow(const std::string& name);
    static const std::string& activeScene() { return main().mActive; }

    static SceneManager& main() { return currentService<SceneManager>(); }
    // Engine: frame bracketing and the deferred load.
    void setInFrame(bool inFrame) { mInFrame = inFrame; }
    void applyPendingLoad();

private:
    std::string mActive;
    std::string mPending;
    bool mInFrame = false;
};
