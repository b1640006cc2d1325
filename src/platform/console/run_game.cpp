/*
 * Takes the game from its command line to its exit status. Options are parsed first, then the
 * script is opened and the engine started; after that either the engine runs its own loop or a
 * Console drives it line by line.
 */
#include "platform/console/run_game.h"

#include <cstdio>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/console/line_source.h"
#include "platform/console/page_console.h"

int runGame(int argc, char** argv, const char* firstScene) {
    Options options;
    std::string error;
    if (!Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "swatter: %s\n%s", error.c_str(), Options::usage());
        return 2;
    }
    if (options.helpAsked) {
        std::fputs(Options::usage(), stdout);
        return 0;
    }
    LineSource script;
    // Opened before the engine starts, so an unreadable script ends the run early. Only a headless
    // run reads it without the background thread.
    if (!options.scriptFile.empty() && !script.open(options.scriptFile, !options.headless)) {
        std::fprintf(stderr, "swatter: cannot read script %s\n", options.scriptFile.c_str());
        return 2;
    }
    Engine engine(options, makeBackend());
    if (!engine.start(firstScene, error)) {
        std::fprintf(stderr, "swatter: %s\n", error.c_str());
        return engine.storeRefused() ? 2 : 1;
    }
    if (options.scriptFile.empty()) {
        openPageConsole(engine);
        return engine.run();
    }
    Console console(engine, script);
    console.run();
    // A script run does not go through engine.run(), so the engine is shut down here.
    engine.shutdown();
    return console.exitStatus();
}
