#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace {
std::vector<std::string>& pending() {
    static std::vector<std::string> lines;
    return lines;
}
bool gQuiet = false;
// Ad-network callbacks log from the SDK's thread.
std::mutex gLock;
}  // namespace

void Log::line(const std::string& text) {
    std::lock_guard<std::mutex> hold(gLock);
    if (!gQuiet) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
    // Bounded so a long unattended run cannot grow without limit.
    auto& lines = pending();
    if (lines.size() >= 10000) lines.erase(lines.begin(), lines.begin() + 5000);
    lines.push_back(text);
}

std::vector<std::string> Log::drain() {
    std::lock_guard<std::mutex> hold(gLock);
    std::vector<std::string> out;
    out.swap(pending());
    return out;
}

void Log::setQuiet(bool quiet) { gQuiet = quiet; }
