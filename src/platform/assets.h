#pragma once
#include <cstdint>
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

    // No data file is read past this size: scenes, templates, pictures,
    // sounds and the font are far smaller, and a larger one would stall a
    // frame or fill memory (render/picture_file.h adds the pictures' limits).
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    // Whether a file (as given to the backend: a full path) is a regular
    // file of at most kMaxFileBytes; else the reason.
    static bool fitsSizeLimit(const std::string& file, std::string& why);
};
