/*
 * Parses the configuration answer strictly: one known member of the wrong type refuses the whole
 * text. A reader over the outer object takes the head members, then a second one over the nested
 * data object takes the rest. Each notes a mismatch and reads on, so its verdict counts only after
 * the last read. The result is built in locals and moved out at the end, which keeps the caller's
 * record whole on failure.
 */
#include "ads/ads_server.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/json.h"

namespace {

// Reads the members of one JSON object into fields that hold their defaults;
// remembers whether every member present had the field's type.
class MemberReader {
public:
    explicit MemberReader(const Json& object) : mObject(object) {}
    bool ok() const { return mOk; }

    void read(const char* name, bool& out) {
        if (const Json* v = find(name)) take(v->is_boolean(), [&] { out = v->get<bool>(); });
    }
    void read(const char* name, int& out) {
        if (const Json* v = find(name)) take(fitsInt(*v), [&] { out = static_cast<int>(v->get<int64_t>()); });
    }
    // Null is a valid value here and empties the field, unlike a missing member, which leaves the
    // default text in place. For bool and int, null fails the type test.
    void read(const char* name, NullableString& out) {
        if (const Json* v = find(name)) {
            if (v->is_null()) out.reset();
            else take(v->is_string(), [&] { out = v->get<std::string>(); });
        }
    }
    void read(const char* name, std::optional<std::vector<std::string>>& out) {
        const Json* v = find(name);
        if (!v) return;
        if (v->is_null()) {
            out.reset();
            return;
        }
        // A single item that is no string refuses the list. An empty array passes and gives an
        // empty list, which stays distinct from null.
        const bool strings =
            v->is_array() && std::all_of(v->begin(), v->end(), [](const Json& item) { return item.is_string(); });
        take(strings, [&] { out = v->get<std::vector<std::string>>(); });
    }

private:
    const Json* find(const char* name) const {
        auto it = mObject.find(name);
        return it == mObject.end() ? nullptr : &*it;
    }
    // The conversion comes as a callable so that it runs only after the type test; get on a
    // mismatched value would throw. A failure is never cleared by a later success.
    template <class Set>
    void take(bool fits, Set set) {
        if (fits) set();
        else mOk = false;
    }
    static bool fitsInt(const Json& v) {
        if (!v.is_number_integer()) return false;
        // Compared before any signed conversion: 2147483648 is refused, and a value above the
        // int64_t range cannot wrap to a small negative number.
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= INT32_MAX;
        const int64_t n = v.get<int64_t>();
        return n >= INT32_MIN && n <= INT32_MAX;
    }

    // Held by reference, so the JSON object must outlive the reader.
    const Json& mObject;
    bool mOk = true;
};

bool readData(const Json& j, AdsData& d) {
    MemberReader r(j);
    r.read("id", d.id);
    r.read("email", d.email);
    r.read("is_accept", d.is_accept);
    r.read("current_build", d.current_build);
    r.read("delay_show_full", d.delay_show_full);
    r.read("delay_show_reward", d.delay_show_reward);
    r.read("delay_show_openads", d.delay_show_openads);
    r.read("daily_percent_admob", d.daily_percent_admob);
    r.read("is_ads_watch_video", d.is_ads_watch_video);
    r.read("banner_ad_id", d.banner_ad_id);
    r.read("id_banner_med", d.id_banner_med);
    r.read("banner_home_ad_id", d.banner_home_ad_id);
    r.read("id_banner_med_home", d.id_banner_med_home);
    r.read("full_ad_id", d.full_ad_id);
    r.read("id_full_med", d.id_full_med);
    r.read("reward_ad_id", d.reward_ad_id);
    r.read("id_reward_med", d.id_reward_med);
    r.read("open_ad_id", d.open_ad_id);
    r.read("id_open_med", d.id_open_med);
    r.read("applovin_sdk_key", d.applovin_sdk_key);
    r.read("lg", d.lg);
    r.read("lc", d.lc);
    r.read("build", d.build);
    r.read("min_build", d.min_build);
    r.read("is_noti", d.is_noti);
    r.read("notices", d.notices);
    return r.ok();
}

}  // namespace

bool AdsServer::fromJsonText(const std::string& text, AdsServer& out) {
    Json j;
    if (!parseJson(text, j) || !j.is_object()) return false;
    AdsServer read;
    MemberReader r(j);
    r.read("success", read.success);
    r.read("code", read.code);
    r.read("locale", read.locale);
    r.read("message", read.message);
    if (!r.ok()) return false;
    auto data = j.find("data");
    // Missing or null data is still a valid answer and leaves the pointer null, so callers must
    // test it even after true.
    if (data != j.end() && !data->is_null()) {
        if (!data->is_object()) return false;
        auto d = std::make_shared<AdsData>();
        if (!readData(*data, *d)) return false;
        read.data = std::move(d);
    }
    out = std::move(read);
    return true;
}
