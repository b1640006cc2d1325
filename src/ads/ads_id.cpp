/*
 * Turns the ad id record into JSON text and back. Both directions walk one table of names and
 * string fields, so a string added there is written and read alike; the integer share is handled
 * apart from it. Reading is lenient: a member of the wrong type is passed over, and the call still
 * succeeds.
 */
#include "ads/ads_id.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/json.h"
#include "platform/object/describe.h"

REGISTER_RECORD(AdsID);

void AdsID::describe(Describer<AdsID>& d) {
    DESCRIBE_FIELDS(d, mAdmobIDBanner, mAdmobIDFull, mAdmobIDRewards, mApplovinBanner, mApplovinFull, mApplovinRewards,
                    mApplovinSDKKey, mPercentAdmob);
}

namespace {
struct Member {
    const char* name;
    std::string AdsID::*field;
};
constexpr Member kStrings[] = {
    {"mAdmobIDBanner", &AdsID::mAdmobIDBanner},     {"mAdmobIDFull", &AdsID::mAdmobIDFull},
    {"mAdmobIDRewards", &AdsID::mAdmobIDRewards},   {"mApplovinBanner", &AdsID::mApplovinBanner},
    {"mApplovinFull", &AdsID::mApplovinFull},       {"mApplovinRewards", &AdsID::mApplovinRewards},
    {"mApplovinSDKKey", &AdsID::mApplovinSDKKey},
};
}  // namespace

std::string AdsID::toJsonText() const {
    Json j = Json::object();
    for (const Member& m : kStrings) j[m.name] = this->*m.field;
    j["mPercentAdmob"] = mPercentAdmob;
    return dumpJson(j);
}

bool AdsID::fromJsonText(const std::string& text, AdsID& out) {
    Json j;
    if (!parseJson(text, j) || !j.is_object()) return false;
    // Filled from the initial values and then assigned whole, so a member missing from the text
    // does not keep what `out` held before.
    AdsID read;
    for (const Member& m : kStrings) {
        auto it = j.find(m.name);
        if (it != j.end() && it->is_string()) read.*m.field = it->get<std::string>();
    }
    auto percent = j.find("mPercentAdmob");
    // A float such as 50.0 is no integer here and leaves 0. Large unsigned values need their own
    // test: 18446744073709551615 read as int64_t would become -1 and pass the range check.
    if (percent != j.end() && percent->is_number_integer()) {
        // A number that does not fit keeps the default rather than wrapping.
        const bool fits = percent->is_number_unsigned() ? percent->get<uint64_t>() <= INT32_MAX
                                                        : percent->get<int64_t>() >= INT32_MIN && percent->get<int64_t>() <= INT32_MAX;
        if (fits) read.mPercentAdmob = static_cast<int>(percent->get<int64_t>());
    }
    out = read;
    return true;
}
