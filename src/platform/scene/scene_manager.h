#pragma once
#include <string>

// Scenes are data files "scenes/<name>.json" holding a list of root objects.
// Loading one replaces the current scene; roots marked to survive stay.
class SceneManager {
public:
    // Loads now when called between frames, at the end of the frame otherwise.
    static void loadScene(const std::string& name);
    // Loads at once; false (and a log line) when the scene is unknown or
    // malformed, in which case the current scene stays.
    static bool loadNow(const std::string& name);
    static const std::string& activeScene();

    // Engine: frame bracketing and the deferred load.
    static void setInFrame(bool inFrame);
    static void applyPendingLoad();
};
