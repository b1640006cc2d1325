/*
 * In the browser build, keeps one Console for the page and runs each line the page's script passes
 * in, once openPageConsole has been called. In other builds opening it does nothing.
 */
#include "platform/console/page_console.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/console/line_source.h"

namespace {
// The page's lines come one call at a time, never from a source.
LineSource gNoLines;
// Set together with gPageConsole, so once the console exists this is not null.
Engine* gPageEngine = nullptr;
std::unique_ptr<Console> gPageConsole;
std::string gPageConsoleOutput;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* swatter_console(const char* line) {
    if (!gPageConsole) {
        gPageConsoleOutput = "error: the game has not started";
    } else if (gPageEngine->quitRequested()) {
        gPageConsoleOutput = "error: the game has closed";
    } else {
        gPageConsoleOutput = gPageConsole->execute(line ? line : "");
    }
    // The pointer leads into a global string that the next call overwrites, so the caller must
    // copy the text before calling again.
    return gPageConsoleOutput.c_str();
}

void openPageConsole(Engine& engine) {
    gPageEngine = &engine;
    gPageConsole = std::make_unique<Console>(engine, gNoLines);
}
#else
void openPageConsole(Engine&) {}
#endif
