/*
 * Walks a source tree line by line with two regular expressions to collect COMPONENT names and
 * first public bases, then follows those bases by name to tell which classes are components.
 */
#include "source_scan.h"

#include <fstream>
#include <regex>

DeclaredClasses scanSources(const std::filesystem::path& root) {
    static const std::regex kDescribed(R"(^\s*COMPONENT\((\w+)\))");
    static const std::regex kClass(R"(^\s*(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    DeclaredClasses out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, kDescribed)) out.described.insert(m[1]);
            else if (std::regex_search(line, m, kClass)) out.bases[m[1]] = m[2];
        }
    }
    return out;
}

bool DeclaredClasses::isComponentClass(std::string name) const {
    // Names are matched without their namespaces, so the chain can loop; the cap on hops ends it
    // with false.
    for (int hops = 0; hops < 32; ++hops) {
        auto it = bases.find(name);
        if (it == bases.end()) return false;
        if (it->second == "Component") return true;
        name = it->second;
    }
    return false;
}
