#pragma once
#include <string>

// Facts about the running app and what it may ask of the system.
class Application {
public:
    static std::string identifier();     // the package identifier (a build setting)
    static std::string installerName();  // the store that installed the app (a stand-in ad setting)
    static bool isEditor() { return false; }
    static bool isHeadless();
    // Opens an http or https address in the system browser; others are refused.
    static bool openUrl(const std::string& url);
    static void quit();
    static bool quitRequested();
    static void keepScreenOn(bool on);
};
