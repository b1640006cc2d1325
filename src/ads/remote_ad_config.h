#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ads/ads_id.h"
#include "ads/ads_server.h"

class WebRequest;

// How long the exchange may take, connecting included; at the end of it the
// exchange fails like an unreachable server.
inline constexpr double REMOTE_CONFIG_TIMEOUT_SECONDS = 10;
// The log line of an answer that could not be read or copied.
inline constexpr const char* REMOTE_CONFIG_NOT_CONVERTS = "AAAA Error Here Not Converts";

// One exchange with the configuration server: start() posts the request in
// the background, the caller polls isDone() once per frame, then apply()
// copies the usable ids into the record and stores it. Only an https
// answer with a 2xx status is read as a configuration.
class RemoteAdConfig {
public:
    // The server's host: the environment's SWATTER_CONFIG_HOST when set, else
    // the build's setting of that name.
    static std::string configHost();
    // The address from the host and the app's package id.
    static std::string defaultUrl();
    // An address that is not https is refused here, with a log line: nothing
    // is sent, and the exchange is done at once without an answer.
    static RemoteAdConfig start(const std::string& url = defaultUrl());
    // With another time-out than REMOTE_CONFIG_TIMEOUT_SECONDS (tests).
    static RemoteAdConfig start(const std::string& url, double timeoutSeconds);

    bool isDone() const;
    // Logs and copies as the exchange ended; `save` is called to store the
    // record once every id was copied.
    void apply(AdsServer& server, AdsID& ids, const std::function<void()>& save) const;

private:
    explicit RemoteAdConfig(std::shared_ptr<WebRequest> request) : mRequest(std::move(request)) {}
    std::shared_ptr<WebRequest> mRequest;  // none when the address was refused
};
