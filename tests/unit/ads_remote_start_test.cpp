// The ad manager's start with the remote configuration: its start-up waits
// at step 10 for the exchange with our TLS test server, then goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "ads_fixture.h"
#include "config_server.h"
#include "platform/desktop/curl_web_client.h"
#include "platform/log.h"
#include "platform/store/store.h"
#include "platform/web/web_request.h"

namespace {
// The scene's record without an AppLovin SDK key.
constexpr const char* kIdsWithoutKey = R"({"mAdmobIDBanner":"admob-banner-1","mApplovinRewards":"max-rewards-1"})";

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
    // Starts the ads against this configuration host, then frames (in real
    // time, as the exchange runs beside them) until the start-up has moved on.
    void startWithHost(const std::string& host, const std::string& ids = kIds) {
        ::setenv("SWATTER_CONFIG_HOST", host.c_str(), 1);
        makeManager(ids, R"("isConnectServer":true)");
        makeAdapters();
        EXPECT_EQ(manager->mIDUpdate, 10);
        for (int i = 0; i < 500 && manager->mIDUpdate == 10; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        frames(3);
    }
    void startWith(const char* answer, const std::string& ids = kIds) { startWithHost(sServer->host(answer), ids); }

    // The next start of the app: this run's ad objects go, and a new engine
    // (whose world is current from then on) opens the same store file.
    std::unique_ptr<Engine> nextStart() {
        const Component* parts[] = {manager, admob, applovin};
        for (const Component* part : parts) world.destroy(part->gameObject());
        frame();
        auto next = std::make_unique<Engine>(Options{});
        Store::main().open(storeDir + "/store.json");
        useQuickStandIn();
        return next;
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

// Hosts whose answer is no configuration, though each would bring long ids.
struct RefusedCase {
    const char* answer;
    const char* scheme;
    const char* reason;  // part of the line after "AAAA"
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.scheme << " " << c.answer; }

class AdsRemoteRefusedTest : public AdsRemoteStartTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(AdsRemoteRefusedTest, KeepsTheIdsStoresNothingAndTheStartUpGoesOn) {
    const RefusedCase c = GetParam();
    startWithHost(sServer->host(c.answer, c.scheme));
    EXPECT_EQ(manager->mIDUpdate, 2);
    AdsID scene;
    ASSERT_TRUE(AdsID::fromJsonText(kIds, scene));
    EXPECT_EQ(manager->mAdsID.toJsonText(), scene.toJsonText());
    EXPECT_FALSE(Store::main().hasKey(ADS_CONFIG_SAVE));
    int lines = 0;
    for (const std::string& line : Log::drain())
        if (line.rfind("AAAA", 0) == 0) {
            ++lines;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Hosts, AdsRemoteRefusedTest,
                         testing::Values(RefusedCase{"http_500", "https", "HTTP 500"},
                                         RefusedCase{"not_found", "https", "HTTP 404"},
                                         RefusedCase{"redirect", "https", "HTTP 302"},
                                         RefusedCase{"plain_http", "http", "https://"}),
                         [](const testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.answer); });

TEST_F(AdsRemoteStartTest, AnSdkKeyFromTheServerIsStoredAndStartsAppLovinFromTheNextStart) {
    startWith("good", kIdsWithoutKey);
    runSeconds(3);
    EXPECT_EQ(manager->mAdsID.mApplovinSDKKey, "sdk-key-0001-long");
    EXPECT_EQ(max().sdkKey(), "") << "this run keeps the key it started with";
    EXPECT_FALSE(max().isInitialized());

    const std::unique_ptr<Engine> next = nextStart();
    makeManager(kIdsWithoutKey);
    makeAdapters();
    for (int i = 0; i < 3 * 60; ++i) next->step(1.0f / 60);
    EXPECT_EQ(max().sdkKey(), "sdk-key-0001-long");
    EXPECT_TRUE(max().isInitialized());
}
}  // namespace
