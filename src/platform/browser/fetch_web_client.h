#pragma once
#include "platform/web/web_request.h"

// Web requests of the browser build, through the browser's own fetch
// (emscripten_fetch). The browser checks certificates; only https addresses
// are fetched, the answer counts only with a 2xx status, and the request's
// time-out holds. Its callbacks come between frames, on the main thread.
class FetchWebClient final : public WebClient {
public:
    std::shared_ptr<WebRequest> post(const std::string& url, const std::string& formBody,
                                     double timeoutSeconds) override;
};
