#pragma once
#include <string>

#include "platform/object/record.h"

// An ad unit id or SDK key counts only when it is longer than this; shorter
// ones (the empty string too) are absent.
inline constexpr int ADS_KEY_LENGHT_MIN = 7;
inline constexpr const char* ADS_CONFIG_SAVE = "adsconfig";

inline bool isUsableAdId(const std::string& id) { return id.size() > static_cast<size_t>(ADS_KEY_LENGHT_MIN); }

// The ad unit ids both networks read, as the scene gives them, the store
// keeps them and the remote configuration patches them.
struct AdsID {
    std::string mAdmobIDBanner;
    std::string mAdmobIDFull;
    std::string mAdmobIDRewards;
    std::string mApplovinBanner;
    std::string mApplovinFull;
    std::string mApplovinRewards;
    std::string mApplovinSDKKey;
    int mPercentAdmob = 0;

    // Compact JSON, members in the order above.
    std::string toJsonText() const;
    // Members missing from the text keep their initial values, others are
    // ignored. False (and `out` untouched) when the text is not a JSON object.
    static bool fromJsonText(const std::string& text, AdsID& out);

    RECORD(AdsID);
};
