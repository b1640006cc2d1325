// The ad manager's start with the remote configuration: its start-up waits
// at step 10 for the exchange with our TLS test server, then goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ads_fixture.h"
#include "config_server.h"
#include "platform/desktop/curl_web_client.h"
#include "platform/log.h"
#include "platform/store/store.h"
#include "platform/web/web_request.h"

namespace {
class AdsRemoteStartTest : public AdsTest {
protected:
    static void SetUpTestSuite() { sServer = new ConfigServer(); }
    static void TearDownTestSuite() {
        delete sServer;
        sServer = nullptr;
    }
    void SetUp() override {
        AdsTest::SetUp();
        ASSERT_TRUE(sServer->ok());
        Web::main().client = &mClient;
        Log::drain();
    }
    void TearDown() override {
        Web::main().client = nullptr;
        ::unsetenv("SWATTER_CONFIG_HOST");
        AdsTest::TearDown();
    }
    // Starts the ads against the server's answer, then frames (in real time,
    // as the exchange runs beside them) until the start-up has moved on.
    void startWith(const char* answer) {
        ::setenv("SWATTER_CONFIG_HOST", sServer->host(answer).c_str(), 1);
        makeManager(kIds, R"("isConnectServer":true)");
        makeAdapters();
        EXPECT_EQ(manager->mIDUpdate, 10);
        for (int i = 0; i < 500 && manager->mIDUpdate == 10; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        frames(3);
    }
    static ConfigServer* sServer;
    CurlWebClient mClient{ConfigServer::caFile()};
};
ConfigServer* AdsRemoteStartTest::sServer = nullptr;

TEST_F(AdsRemoteStartTest, AGoodAnswerReplacesAndStoresTheIdsAndTheStartUpGoesOn) {
    startWith("good");
    EXPECT_EQ(manager->mIDUpdate, 2);
    EXPECT_EQ(manager->mAdsID.mAdmobIDBanner, "ca-app-pub-1111/banner");
    EXPECT_EQ(manager->mAdsID.mApplovinSDKKey, "sdk-key-0001-long");
    EXPECT_EQ(manager->mAdsID.mPercentAdmob, 45);
    EXPECT_EQ(Store::main().getString(ADS_CONFIG_SAVE, ""), manager->mAdsID.toJsonText());
}

TEST_F(AdsRemoteStartTest, AFailedExchangeKeepsTheIdsStoresNothingAndTheStartUpGoesOn) {
    startWith("http_500");
    EXPECT_EQ(manager->mIDUpdate, 2);
    EXPECT_EQ(manager->mAdsID.mAdmobIDBanner, "admob-banner-1");
    EXPECT_FALSE(Store::main().hasKey(ADS_CONFIG_SAVE));
    bool logged = false;
    for (const std::string& line : Log::drain()) logged = logged || line.rfind("AAAA", 0) == 0;
    EXPECT_TRUE(logged);
}
}  // namespace
