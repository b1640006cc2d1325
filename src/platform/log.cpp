/*
 * Both kinds of line pass through one locked function, which prints as the flags allow and then
 * buffers the text whatever they say. Draining and the two setters take the same lock.
 */
#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
std::vector<std::string>& pending() {
    static std::vector<std::string> lines;
    return lines;
}
bool gQuiet = false;
bool debugAskedFor() {
    const char* v = std::getenv("SWATTER_DEBUG_LOG");
    // Unset, empty and exactly "0" mean off; other values, even "00", turn debug lines on.
    return v && *v && std::strcmp(v, "0") != 0;
}
bool gShowDebug = debugAskedFor();
// Ad-network callbacks log from the SDK's thread.
std::mutex gLock;

void keepLine(const std::string& text, bool isDebug) {
    std::lock_guard<std::mutex> hold(gLock);
    if (!gQuiet && (!isDebug || gShowDebug)) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
    // Bounded so a long unattended run cannot grow without limit.
    auto& lines = pending();
    // Dropping 5000 at once makes the costly shift of the vector rare: once full, it happens once
    // per 5000 lines, not at every line.
    if (lines.size() >= 10000) lines.erase(lines.begin(), lines.begin() + 5000);
    lines.push_back(text);
}
}  // namespace

void Log::line(const std::string& text) { keepLine(text, false); }

void Log::debug(const std::string& text) { keepLine(text, true); }

std::vector<std::string> Log::drain() {
    std::lock_guard<std::mutex> hold(gLock);
    std::vector<std::string> out;
    out.swap(pending());
    return out;
}

void Log::setQuiet(bool quiet) {
    std::lock_guard<std::mutex> hold(gLock);
    gQuiet = quiet;
}

void Log::setShowDebug(bool show) {
    std::lock_guard<std::mutex> hold(gLock);
    gShowDebug = show;
}
