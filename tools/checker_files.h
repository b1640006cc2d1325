#pragma once
#include <fstream>
#include <string>

// What the content checkers share for writing their reports.
namespace checker {

// Writes `text` to `path`; false when it cannot.
inline bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream f(path);
    f << text;
    return static_cast<bool>(f);
}

// The last part of a path, as a report links its plot.
inline std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace checker
