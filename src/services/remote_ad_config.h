#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads_id.h"

class WebRequest;

// The remote configuration's answer: the ids of this app and more that the
// game keeps but does not read.
struct AdsData {
    std::string id, email;
    bool is_accept = false;
    int current_build = 1, delay_show_full = 66, delay_show_reward = 0, delay_show_openads = 6;
    int daily_percent_admob = 0;
    bool is_ads_watch_video = false;
    std::string banner_ad_id, id_banner_med, banner_home_ad_id, id_banner_med_home;
    std::string full_ad_id, id_full_med, reward_ad_id, id_reward_med, open_ad_id, id_open_med;
    std::string applovin_sdk_key;
    std::string lg, lc, build;  // null when absent
    int min_build = 1;
    bool is_noti = false;
    std::vector<std::string> notices;  // null when absent
};

struct AdsServer {
    bool success = true;
    int code = 0;
    std::string locale = "en", message = "OK";
    std::shared_ptr<AdsData> data;  // null when absent
};

// One exchange with the configuration server: start() posts the request in
// the background, the caller polls isDone() once per frame, then apply()
// copies the usable ids into the record and stores it.
class RemoteAdConfig {
public:
    // The address from the build's host setting and the app's package id.
    static std::string defaultUrl();
    static RemoteAdConfig start(const std::string& url = defaultUrl());

    bool isDone() const;
    // Logs and copies as the exchange ended; `save` is called when the record
    // changed and should be stored.
    void apply(AdsServer& server, AdsID& ids, const std::function<void()>& save) const;

private:
    std::shared_ptr<WebRequest> mRequest;
};
