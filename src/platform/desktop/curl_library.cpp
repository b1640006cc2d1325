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

// Resolves `name` into `slot`; false (with the reason) when the library lacks it.
template <typename Function>
bool resolveCurlSymbol(void* handle, const char* name, Function& slot, std::string& error) {
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    if (slot) return true;
    // Written in place: GCC 12 warns falsely of an overflow in `std::string(...) + name`.
    error.assign("it has no ");
    error.append(name);
    return false;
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
    const bool complete = resolveCurlSymbol(handle, "curl_global_init", c.globalInit, missing) &&
                          resolveCurlSymbol(handle, "curl_easy_init", c.easyInit, missing) &&
                          resolveCurlSymbol(handle, "curl_easy_setopt", c.easySetopt, missing) &&
                          resolveCurlSymbol(handle, "curl_easy_perform", c.easyPerform, missing) &&
                          resolveCurlSymbol(handle, "curl_easy_getinfo", c.easyGetinfo, missing) &&
                          resolveCurlSymbol(handle, "curl_easy_cleanup", c.easyCleanup, missing) &&
                          resolveCurlSymbol(handle, "curl_easy_strerror", c.easyStrerror, missing) &&
                          resolveCurlSymbol(handle, "curl_slist_append", c.slistAppend, missing) &&
                          resolveCurlSymbol(handle, "curl_slist_free_all", c.slistFreeAll, missing) &&
                          resolveCurlSymbol(handle, "curl_url", c.urlNew, missing) &&
                          resolveCurlSymbol(handle, "curl_url_set", c.urlSet, missing) &&
                          resolveCurlSymbol(handle, "curl_url_get", c.urlGet, missing) &&
                          resolveCurlSymbol(handle, "curl_url_cleanup", c.urlCleanup, missing) &&
                          resolveCurlSymbol(handle, "curl_free", c.freeString, missing);
    if (!complete) {
        loaded.error = file + " is too old: " + missing;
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
