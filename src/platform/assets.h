#pragma once
#include <string>

#include "platform/json.h"

// Where the game's data lives: scenes, templates, art, sounds and fonts under
// one folder (--assets, else the folder the build was made from).
class Assets {
public:
    static void setRoot(const std::string& dir);
    // Counts root changes, so caches of what was read know to drop it.
    static int generation();
    static const std::string& root();
    static std::string path(const std::string& relative);
    // Whether a path named by data stays inside the folder: relative, without
    // ".." steps, backslashes or zero bytes. Data that names another is a fault.
    static bool isInside(const std::string& relative);
    static bool exists(const std::string& relative);
    // Reads a JSON data file; on failure `error` names the file and the problem.
    static bool readJson(const std::string& relative, Json& out, std::string& error);
};
