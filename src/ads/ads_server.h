#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A JSON string member that the server may also send as null.
using NullableString = std::optional<std::string>;

// The remote configuration's answer: the ids of this app and more that the
// game keeps but does not read.
struct AdsData {
    NullableString id = "", email = "";
    bool is_accept = false;
    int current_build = 1, delay_show_full = 66, delay_show_reward = 0, delay_show_openads = 6;
    int daily_percent_admob = 0;
    bool is_ads_watch_video = false;
    NullableString banner_ad_id = "", id_banner_med = "", banner_home_ad_id = "", id_banner_med_home = "";
    NullableString full_ad_id = "", id_full_med = "", reward_ad_id = "", id_reward_med = "";
    NullableString open_ad_id = "", id_open_med = "";
    NullableString applovin_sdk_key = "";
    NullableString lg, lc, build;  // null when absent
    int min_build = 1;
    bool is_noti = false;
    std::optional<std::vector<std::string>> notices;  // null when absent
};

struct AdsServer {
    bool success = true;
    int code = 0;
    NullableString locale = "en", message = "OK";
    std::shared_ptr<AdsData> data;  // null when absent

    // Members are matched by name; missing ones keep the defaults above and
    // unknown ones are ignored. False (and `out` untouched) when the text is
    // not a JSON object or a known member has another type (a number that is
    // no 32-bit integer, null where no null is allowed).
    static bool fromJsonText(const std::string& text, AdsServer& out);
};
