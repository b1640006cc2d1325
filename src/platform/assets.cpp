#include "platform/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string& rootDir() {
    static std::string dir = SWATTER_DEFAULT_ASSETS;
    return dir;
}
int gGeneration = 0;
}  // namespace

void Assets::setRoot(const std::string& dir) {
    if (dir == rootDir()) return;
    rootDir() = dir;
    ++gGeneration;
}
int Assets::generation() { return gGeneration; }
const std::string& Assets::root() { return rootDir(); }
std::string Assets::path(const std::string& relative) { return rootDir() + "/" + relative; }

bool Assets::exists(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path(relative), ec);
}

bool Assets::readJson(const std::string& relative, Json& out, std::string& error) {
    std::ifstream in(path(relative), std::ios::binary);
    if (!in) {
        error = relative + ": file not found";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    if (parseJson(text.str(), out, &problem)) return true;
    error = relative + ": " + problem;
    return false;
}
