#include "services/remote_ad_config.h"

#include "platform/web/web_request.h"

// Placeholder until the configuration exchange lands: it ends at once and
// changes nothing.
std::string RemoteAdConfig::defaultUrl() { return ""; }

RemoteAdConfig RemoteAdConfig::start(const std::string&) { return RemoteAdConfig(); }

bool RemoteAdConfig::isDone() const { return true; }

void RemoteAdConfig::apply(AdsServer&, AdsID&, const std::function<void()>&) const {}
