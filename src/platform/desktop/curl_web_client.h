#pragma once
#include "platform/web/web_request.h"

// Web requests of the desktop build, through libcurl: one worker thread per
// request; unfinished ones are stopped and joined at exit.
class CurlWebClient final : public WebClient {
public:
    std::shared_ptr<WebRequest> post(const std::string& url, const std::string& formBody,
                                     double timeoutSeconds) override;
};
