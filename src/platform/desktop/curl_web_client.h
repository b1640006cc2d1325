#pragma once
#include "platform/web/web_request.h"

// Web requests of the desktop build, through libcurl: one worker thread per
// request; unfinished ones are stopped and joined at exit. libcurl is loaded
// when the first request is made; without it every request fails, saying so.
// Server certificates and host names are always checked: against the
// system's CA bundle, or against the CA file named by SWATTER_CA_FILE in
// the environment (or given here), which tests use to trust their own.
// Only https addresses are fetched unless plain http is asked for, and
// redirects are never followed.
class CurlWebClient final : public WebClient {
public:
    enum class Schemes {
        HttpsOnly,     // what the game sends
        HttpAndHttps,  // for tests that talk to a plain loopback server of their own
    };

    static constexpr const char* kLibcurl = "libcurl.so.4";

    CurlWebClient();
    // `libraryFile` is for tests of a machine without libcurl.
    explicit CurlWebClient(std::string caFile, Schemes schemes = Schemes::HttpsOnly,
                           std::string libraryFile = kLibcurl)
        : mCaFile(std::move(caFile)), mSchemes(schemes), mLibraryFile(std::move(libraryFile)) {}

    std::shared_ptr<WebRequest> post(const std::string& url, const std::string& formBody,
                                     double timeoutSeconds) override;

private:
    std::string mCaFile;  // empty: the system's bundle
    Schemes mSchemes = Schemes::HttpsOnly;
    std::string mLibraryFile = kLibcurl;
};
