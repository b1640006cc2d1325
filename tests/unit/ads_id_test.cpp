/*
 * Pins down the JSON text form of AdsID: what is written, what is read back, and what a failed
 * read leaves behind. The tests start from filled(), where no field has its initial value, so a
 * field that is lost or wrongly kept shows up.
 */
#include <gtest/gtest.h>

#include "ads/ads_id.h"

namespace {
AdsID filled() {
    AdsID ids;
    ids.mAdmobIDBanner = "a-banner1";
    ids.mAdmobIDFull = "a-full-01";
    ids.mAdmobIDRewards = "a-reward1";
    ids.mApplovinBanner = "m-banner1";
    ids.mApplovinFull = "m-full-01";
    ids.mApplovinRewards = "m-reward1";
    // Quotes and a two-byte UTF-8 character make the round trip prove that escaping works both
    // ways.
    ids.mApplovinSDKKey = "key \"quoted\" \xc3\xa9";
    ids.mPercentAdmob = 30;
    return ids;
}
}  // namespace

TEST(AdsIDTest, StoredFormIsCompactJsonWithTheMembersInOrder) {
    EXPECT_EQ(AdsID().toJsonText(),
              R"({"mAdmobIDBanner":"","mAdmobIDFull":"","mAdmobIDRewards":"","mApplovinBanner":"","mApplovinFull":"",)"
              R"("mApplovinRewards":"","mApplovinSDKKey":"","mPercentAdmob":0})");
}

TEST(AdsIDTest, RoundTripKeepsEveryField) {
    const AdsID ids = filled();
    AdsID read;
    ASSERT_TRUE(AdsID::fromJsonText(ids.toJsonText(), read));
    EXPECT_EQ(read.toJsonText(), ids.toJsonText());
    EXPECT_EQ(read.mApplovinSDKKey, ids.mApplovinSDKKey);
    EXPECT_EQ(read.mPercentAdmob, 30);
}

TEST(AdsIDTest, MissingMembersTakeInitialValuesAndUnknownOnesAreIgnored) {
    // Starts from a filled record so that old values would be noticed if reading merged instead of
    // replacing.
    AdsID read = filled();
    ASSERT_TRUE(AdsID::fromJsonText(R"({"mApplovinFull":"m-full-02","mColour":"red","mPercentAdmob":7})", read));
    EXPECT_EQ(read.mApplovinFull, "m-full-02");
    EXPECT_EQ(read.mPercentAdmob, 7);
    // The whole record is replaced: what the text lacks is back to empty.
    EXPECT_EQ(read.mAdmobIDBanner, "");
    EXPECT_EQ(read.mApplovinSDKKey, "");
}

TEST(AdsIDTest, TextThatIsNoObjectLeavesTheRecordAlone) {
    // Covers valid JSON of other kinds as well as empty and cut-off text; each must fail before
    // the record is touched.
    for (const char* text : {"", "[1,2]", "\"text\"", "{\"mAdmobIDFull\":", "null"}) {
        AdsID read = filled();
        EXPECT_FALSE(AdsID::fromJsonText(text, read)) << text;
        EXPECT_EQ(read.toJsonText(), filled().toJsonText()) << text;
    }
}
