#include "ads/remote_ad_config.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/app/application.h"
#include "platform/log.h"
#include "platform/web/web_request.h"

namespace {

struct IdCopy {
    NullableString AdsData::*from;
    std::string AdsID::*to;
};
// In the order they are copied.
constexpr IdCopy kIdCopies[] = {
    {&AdsData::banner_ad_id, &AdsID::mAdmobIDBanner},      {&AdsData::full_ad_id, &AdsID::mAdmobIDFull},
    {&AdsData::reward_ad_id, &AdsID::mAdmobIDRewards},     {&AdsData::id_banner_med, &AdsID::mApplovinBanner},
    {&AdsData::id_full_med, &AdsID::mApplovinFull},        {&AdsData::id_reward_med, &AdsID::mApplovinRewards},
    {&AdsData::applovin_sdk_key, &AdsID::mApplovinSDKKey},
};

// Copies the usable ids and the AdMob share. Stops at an answer without data
// or at an id sent as null; what was copied before that stays.
bool copyIds(const AdsServer& server, AdsID& ids) {
    if (!server.data) return false;
    for (const IdCopy& c : kIdCopies) {
        const NullableString& id = (*server.data).*c.from;
        if (!id) return false;
        if (isUsableAdId(*id)) ids.*c.to = *id;
    }
    ids.mPercentAdmob = server.data->daily_percent_admob;
    return true;
}

// The ids travel only over TLS; a host without a scheme would be fetched as http.
bool isHttpsAddress(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

}  // namespace

std::string RemoteAdConfig::configHost() {
    const char* host = std::getenv("SWATTER_CONFIG_HOST");
    return host && *host ? host : SWATTER_CONFIG_HOST;
}

std::string RemoteAdConfig::defaultUrl() {
    return configHost() + "/api/v1/users/info?pid=" + Application::identifier() + "&cache=0";
}

RemoteAdConfig RemoteAdConfig::start(const std::string& url) { return start(url, REMOTE_CONFIG_TIMEOUT_SECONDS); }

RemoteAdConfig RemoteAdConfig::start(const std::string& url, double timeoutSeconds) {
    if (!isHttpsAddress(url)) {
        Log::line("AAAAthe configuration host must be an https:// address; nothing was sent");
        return RemoteAdConfig(nullptr);
    }
    return RemoteAdConfig(WebRequest::post(url, "", timeoutSeconds));
}

bool RemoteAdConfig::isDone() const { return !mRequest || mRequest->isDone(); }

void RemoteAdConfig::apply(AdsServer& server, AdsID& ids, const std::function<void()>& save) const {
    // A refused address was logged when it was refused.
    if (!mRequest || !isDone()) return;
    if (mRequest->outcome() != WebRequest::Outcome::Success) {
        Log::line("AAAA" + mRequest->error());
        return;
    }
    AdsServer parsed;
    if (!AdsServer::fromJsonText(mRequest->text(), parsed)) {
        Log::line(REMOTE_CONFIG_NOT_CONVERTS);
        return;
    }
    server = std::move(parsed);
    if (!copyIds(server, ids)) {
        Log::line(REMOTE_CONFIG_NOT_CONVERTS);
        return;
    }
    if (save) save();
}
