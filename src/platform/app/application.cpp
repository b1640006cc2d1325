/*
 * Answers questions about the running app and passes its requests to the engine and the engine's
 * backend. No state is kept here: each call looks up the current engine anew. With no engine, or
 * an engine without a backend, requests do nothing and yes-or-no answers are false.
 */
#include "platform/app/application.h"

#include "platform/ads/ad_sdk.h"
#include "platform/app/engine.h"
#include "platform/log.h"

std::string Application::identifier() { return SWATTER_PACKAGE_ID; }
// On the desktop the stand-in ad networks say which store installed the app.
std::string Application::installerName() { return AdSdk::main().settings().mInstaller; }
bool Application::isHeadless() { return Engine::current() && Engine::current()->options().headless; }

bool Application::openUrl(const std::string& url) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test,
    // and a case-sensitive one.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::line("refused to open " + url + ": not a web address");
        return false;
    }
    Log::line("open " + url);
    Backend* backend = Engine::current() ? Engine::current()->backend() : nullptr;
    return backend && backend->openUrl(url);
}

void Application::quit() {
    if (Engine* e = Engine::current()) e->requestQuit();
}

bool Application::quitRequested() { return Engine::current() && Engine::current()->quitRequested(); }

void Application::keepScreenOn(bool on) {
    if (Backend* backend = Engine::current() ? Engine::current()->backend() : nullptr) backend->keepScreenOn(on);
}
