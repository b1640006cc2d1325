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

bool Assets::isInside(const std::string& relative) {
    if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos)
        return false;
    // No step may be "..", wherever it stands.
    size_t start = 0;
    for (;;) {
        const size_t slash = relative.find('/', start);
        if (relative.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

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
