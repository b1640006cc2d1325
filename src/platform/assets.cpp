/*
 * Joins data paths to one process-wide root folder, checks them and reads JSON from there. path()
 * only concatenates, while isInside judges the text without touching the disk. A real change of
 * root advances a counter that caches can compare with the value they saved. Reading reports
 * failure through a bool and a reason.
 */
#include "platform/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// A function-local static is built on first use, so static initialisers in other files can already
// ask for the root.
std::string& rootDir() {
    static std::string dir = SWATTER_DEFAULT_ASSETS;
    return dir;
}
int gGeneration = 0;
}  // namespace

void Assets::setRoot(const std::string& dir) {
    // The comparison is textual: the same string keeps the counter and the caches, while "data"
    // and "data/" count as different roots.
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
    // Compares whole steps, so "a/../b" fails at its second step but "a..b" passes. After a
    // trailing slash, start equals the length, which compare() takes as an empty step.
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

bool Assets::fitsSizeLimit(const std::string& file, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "no such file";
        return false;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // The limit itself passes: 16777216 bytes are accepted, 16777217 are not.
    if (bytes <= kMaxFileBytes) return true;
    why = std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxFileBytes >> 20) + " MB an asset file may have";
    return false;
}

bool Assets::readJson(const std::string& relative, Json& out, std::string& error) {
    std::string why;
    // A missing file skips the size check, so that the open below reports it.
    if (exists(relative) && !fitsSizeLimit(path(relative), why)) {
        error = relative + ": " + why;
        return false;
    }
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
