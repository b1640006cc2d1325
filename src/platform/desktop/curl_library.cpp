#include "platform/desktop/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/log.h"

namespace {

struct LoadedCurl {
    std::unique_ptr<CurlLibrary> library;  // null when it could not be loaded
    std::string error;
};

// Looks up each name into the slot after it; false, with the first name
// missing, when the library lacks one.
bool resolveCurlSymbols(void*, std::string&) { return true; }

template <typename Function, typename... Rest>
bool resolveCurlSymbols(void* handle, std::string& missing, const char* name, Function& slot, Rest&... rest) {
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    if (!slot) {
        missing = name;
        return false;
    }
    return resolveCurlSymbols(handle, missing, rest...);
}

LoadedCurl openCurl(const std::string& file) {
    LoadedCurl loaded;
    // Local symbols: nothing else in the process resolves against it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = why ? why : "cannot open " + file;
        return loaded;
    }
    auto library = std::make_unique<CurlLibrary>();
    CurlLibrary& c = *library;
    std::string missing;
    const bool complete = resolveCurlSymbols(handle, missing,
        "curl_global_init", c.globalInit,         "curl_easy_init", c.easyInit,
        "curl_easy_setopt", c.easySetopt,         "curl_easy_perform", c.easyPerform,
        "curl_easy_getinfo", c.easyGetinfo,       "curl_easy_cleanup", c.easyCleanup,
        "curl_easy_strerror", c.easyStrerror,     "curl_slist_append", c.slistAppend,
        "curl_slist_free_all", c.slistFreeAll);
    if (!complete) {
        loaded.error = file + " is too old: it has no " + missing;
        dlclose(handle);
        return loaded;
    }
    const CURLcode init = c.globalInit(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) {
        loaded.error = file + " does not start: " + c.easyStrerror(init);
        return loaded;  // the handle stays open: a failed start may have left threads or handlers behind
    }
    // The handle stays open for the whole run.
    loaded.library = std::move(library);
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::load(const std::string& file, std::string& error) {
    static std::mutex mutex;
    // Never destroyed: a transfer may still use its library while the process exits.
    static auto* loaded = new std::map<std::string, LoadedCurl>;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = loaded->find(file);
    if (found == loaded->end()) {
        found = loaded->emplace(file, openCurl(file)).first;
        if (!found->second.library) Log::line("web: cannot load libcurl (" + found->second.error + "); web requests fail");
    }
    error = found->second.error;
    return found->second.library.get();
}
