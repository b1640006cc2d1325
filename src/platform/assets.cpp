#include "platform/assets.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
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
    out = Json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        // Parse again with exceptions only to get the position of the fault.
        try {
            [[maybe_unused]] const Json again = Json::parse(text.str());
        } catch (const Json::parse_error& e) {
            error = relative + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what();
            return false;
        }
        error = relative + ": malformed JSON";
        return false;
    }
    return true;
}
