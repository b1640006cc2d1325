#include "platform/console/page_console.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "platform/console/console.h"
#include "platform/console/line_source.h"

namespace {
// The page's lines come one call at a time, never from a source.
LineSource gNoLines;
std::unique_ptr<Console> gPageConsole;
std::string gPageConsoleOutput;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* swatter_console(const char* line) {
    gPageConsoleOutput = gPageConsole ? gPageConsole->execute(line ? line : "") : "error: the game has not started";
    return gPageConsoleOutput.c_str();
}

void openPageConsole(Engine& engine) { gPageConsole = std::make_unique<Console>(engine, gNoLines); }
#else
void openPageConsole(Engine&) {}
#endif
