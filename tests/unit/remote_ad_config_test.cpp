/*
 * Runs the remote ad configuration exchange from request to stored record, over real HTTPS against
 * a local server process. The fixture starts that server once, and for each test points the shared
 * Web client at a libcurl client that trusts the test CA. exchange() waits for the request,
 * applies the answer to a known old record and gathers ids, parsed answer, stored text and log
 * lines into an Outcome. Two tables cover answers that arrive and exchanges that fail; the
 * remaining tests look at the request itself, refused hosts, the parsed fields and the default
 * timeout.
 */
#include "ads/remote_ad_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "config_server.h"
#include "platform/desktop/curl_web_client.h"
#include "platform/log.h"
#include "platform/store/store.h"
#include "platform/web/web_request.h"

namespace remote_ad_config_test {

using namespace std::chrono_literals;

// The record before the exchange: every id usable, so a copy shows.
AdsID oldIds() {
    return AdsID{"old-admob-banner", "old-admob-full",   "old-admob-reward", "old-max-banner",
                 "old-max-full",     "old-max-reward", "old-sdk-key-0000", 3};
}

// These must match the ids in the server's long answers. The percentage is a parameter because it
// differs between them: 45 in good, 9 in not_success.
AdsID longIds(int percent) {
    return AdsID{"ca-app-pub-1111/banner", "ca-app-pub-1111/full", "ca-app-pub-1111/reward", "max-banner-0001",
                 "max-full-0001",          "max-reward-0001",      "sdk-key-0001-long",      percent};
}

// Sets an environment variable for one test, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : mName(name) {
        // The old value is copied because setenv may overwrite the text that getenv points to.
        if (const char* before = std::getenv(name)) mBefore = before;
        ::setenv(name, value.c_str(), 1);
    }
    // An empty mBefore means the variable was not set, which is not the same as set to an empty
    // text; so it is removed then, not set to "".
    ~ScopedEnv() {
        if (mBefore) ::setenv(mName, mBefore->c_str(), 1);
        else ::unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mBefore;
};

// What one exchange did, seen as the ad manager sees it.
struct Outcome {
    std::vector<std::string> lines;  // the log lines of the exchange, the web client's own left out
    AdsID ids;
    AdsServer server;
    bool stored = false;
    std::string storedText;
};

// One server process for the suite; each test talks to it through the real
// libcurl client, trusting the test CA.
class RemoteAdConfigTest : public testing::Test {
protected:
    static void SetUpTestSuite() { sServer = new ConfigServer(); }
    static void TearDownTestSuite() {
        delete sServer;
        sServer = nullptr;
    }

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // server.
        ASSERT_TRUE(sServer->ok()) << "could not start tests/remote_config/config_server.py";
        // Only the address is handed over. mClient dies with the fixture, so TearDown takes the
        // address back first.
        Web::main().client = &mClient;
        Log::setQuiet(true);
        // Drops lines left from before, so that exchange() collects its own lines alone.
        Log::drain();
    }
    void TearDown() override {
        Web::main().client = nullptr;
        Log::setQuiet(false);
    }

    // The name of the answer picks the host, and with it how the server replies.
    static std::string urlOf(const std::string& answer) {
        return sServer->host(answer) + "/api/v1/users/info?pid=com.tav.swatter&cache=0";
    }

    // Runs the exchange the way the ad manager's routine does: start, poll
    // until done, apply with a save that stores the record.
    Outcome exchange(RemoteAdConfig config) {
        // Gives up after 1000 waits of 5 ms, at least 5 seconds in all, so an exchange that hangs
        // fails the check below instead of blocking the suite.
        for (int i = 0; i < 1000 && !config.isDone(); ++i) std::this_thread::sleep_for(5ms);
        Outcome out;
        EXPECT_TRUE(config.isDone()) << "the exchange did not end";
        out.ids = oldIds();
        out.server.code = -1;  // tells whether the answer replaced it
        Store store;
        // The callback reads out.ids by reference when apply calls it, so the text shows the
        // record as it was at the moment of saving. Nothing else here writes this key, so its
        // presence tells whether apply saved.
        config.apply(out.server, out.ids, [&] { store.setString(ADS_CONFIG_SAVE, out.ids.toJsonText()); });
        out.stored = store.hasKey(ADS_CONFIG_SAVE);
        out.storedText = store.getString(ADS_CONFIG_SAVE, "");
        for (const std::string& line : Log::drain())
            if (line.rfind("web: ", 0) != 0) out.lines.push_back(line);
        return out;
    }
    Outcome exchange(const std::string& answer, double timeoutSeconds = 5) {
        return exchange(RemoteAdConfig::start(urlOf(answer), timeoutSeconds));
    }

    static ConfigServer* sServer;
    CurlWebClient mClient{ConfigServer::caFile()};
};

ConfigServer* RemoteAdConfigTest::sServer = nullptr;

// Comparing the JSON texts covers the whole record at once, and a failure prints both sides.
void expectSameIds(const AdsID& actual, const AdsID& expected) {
    EXPECT_EQ(actual.toJsonText(), expected.toJsonText());
}

// Answers the server gives with HTTP 200.
struct AnswerCase {
    const char* answer;
    AdsID ids;            // the record afterwards
    bool stored;          // the record was stored (else the line "Not Converts")
    bool serverReplaced;  // the parsed answer replaced mAdsServer
};

// GoogleTest finds this by the argument's namespace and uses it to name the case in messages;
// without it the struct would print as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.answer; }

class RemoteAnswerTest : public RemoteAdConfigTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(RemoteAnswerTest, CopiesUsableIdsAndStoresThem) {
    const AnswerCase c = GetParam();
    const Outcome out = exchange(c.answer);

    expectSameIds(out.ids, c.ids);
    EXPECT_EQ(out.stored, c.stored);
    if (c.stored) {
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(out.lines.empty()) << out.lines.front();
        EXPECT_EQ(out.storedText, c.ids.toJsonText());
    } else {
        EXPECT_EQ(out.lines, std::vector<std::string>{"AAAA Error Here Not Converts"});
    }
    // The parsed answer is kept even where no id was usable: empty replaces the server data yet
    // stores nothing. Text that does not parse leaves the -1 in place.
    EXPECT_EQ(out.server.code != -1, c.serverReplaced);
}

// Marks the length limit: an id of 7 characters is ignored, one of 8 is copied. One usable value
// is enough for the record to be stored.
AdsID sevenEight() {
    AdsID ids = oldIds();
    ids.mAdmobIDFull = "12345678";  // the 7-character banner id stays old
    ids.mPercentAdmob = 5;
    return ids;
}

// A new percentage counts as a change by itself, so this record is stored although no id is
// replaced.
AdsID percentOnly() {
    AdsID ids = oldIds();
    ids.mPercentAdmob = 30;
    return ids;
}

// Copying stops at the null id_full_med: the four ids before it stay copied.
AdsID copiedUpToNull() {
    AdsID ids = oldIds();
    // The 0 is not used: copying stops before the percentage, which keeps its old 3.
    const AdsID fresh = longIds(0);
    ids.mAdmobIDBanner = fresh.mAdmobIDBanner;
    ids.mAdmobIDFull = fresh.mAdmobIDFull;
    ids.mAdmobIDRewards = fresh.mAdmobIDRewards;
    ids.mApplovinBanner = fresh.mApplovinBanner;
    return ids;
}

// not_success is copied and stored just like good. null_id changes the record in memory but does
// not store it, so the two can differ afterwards. The answers also serve as test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, RemoteAnswerTest,
                         testing::Values(AnswerCase{"good", longIds(45), true, true},
                                         AnswerCase{"not_success", longIds(9), true, true},
                                         AnswerCase{"seven_eight", sevenEight(), true, true},
                                         AnswerCase{"percent_only", percentOnly(), true, true},
                                         AnswerCase{"empty", oldIds(), false, true},
                                         AnswerCase{"null_data", oldIds(), false, true},
                                         AnswerCase{"null_id", copiedUpToNull(), false, true},
                                         AnswerCase{"not_json", oldIds(), false, false},
                                         AnswerCase{"wrong_type", oldIds(), false, false}),
                         [](const testing::TestParamInfo<AnswerCase>& p) { return std::string(p.param.answer); });

// Exchanges that end without an answer to read.
struct FailureCase {
    const char* answer;
    const char* reason;  // part of the error text after "AAAA"
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.answer; }

class RemoteFailureTest : public RemoteAdConfigTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteFailureTest, LogsErrorAndChangesNothing) {
    const FailureCase c = GetParam();
    // The short timeout keeps the cases where the server stays quiet to half a second each.
    const Outcome out = exchange(c.answer, 0.5);

    // Must be fatal, since lines[0] is read next.
    ASSERT_EQ(out.lines.size(), 1u);
    const std::string& line = out.lines[0];
    EXPECT_EQ(line.rfind("AAAA", 0), 0u) << line;
    // A failed exchange has to be told apart in the log from an answer that held nothing usable.
    EXPECT_NE(line, "AAAA Error Here Not Converts");
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    expectSameIds(out.ids, oldIds());
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(out.server.code, -1);
    // The redirect points there; nothing goes on to it.
    for (const ConfigServer::Received& r : sServer->received()) EXPECT_NE(r.answer, "plain_http");
}

// The reasons are an HTTP status or a piece of libcurl's error text. A redirect is not followed,
// so its 302 is itself the error. The last two fail while the server's certificate is checked,
// before an answer is read.
INSTANTIATE_TEST_SUITE_P(Failures, RemoteFailureTest,
                         testing::Values(FailureCase{"http_500", "HTTP 500"},
                                         // both with long ids in a JSON body
                                         FailureCase{"not_found", "HTTP 404"},
                                         FailureCase{"redirect", "HTTP 302"},
                                         FailureCase{"hang_up", "Empty reply"},
                                         // curl says "timed out" or "... timeout" by the stage it stopped in
                                         FailureCase{"silent", "time"},
                                         FailureCase{"mute", "time"},
                                         FailureCase{"untrusted", "certificate"},
                                         FailureCase{"wrong_host", "subject name"}),
                         [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.answer); });

TEST_F(RemoteAdConfigTest, PostsEmptyFormToTheHostSettingAndTrustsTheCaSetting) {
    // Both settings are in place before the client is made and the exchange starts, and are put
    // back when the test ends.
    const ScopedEnv host("SWATTER_CONFIG_HOST", sServer->host("good"));
    const ScopedEnv ca("SWATTER_CA_FILE", ConfigServer::caFile());
    CurlWebClient fromEnvironment;  // as the game makes it
    Web::main().client = &fromEnvironment;
    // The server is shared by the suite and its list keeps growing, so requests are counted from
    // here.
    const size_t before = sServer->received().size();

    const Outcome out = exchange(RemoteAdConfig::start());
    EXPECT_TRUE(out.stored);

    // A copy of the list, which keeps the reference r below valid.
    const auto received = sServer->received();
    ASSERT_EQ(received.size(), before + 1);
    const ConfigServer::Received& r = received.back();
    EXPECT_EQ(r.answer, "good");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/v1/users/info?pid=" SWATTER_PACKAGE_ID "&cache=0");
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(r.body, "");
}

TEST_F(RemoteAdConfigTest, AHostThatIsNotHttpsIsRefusedAndNothingIsSent) {
    // All lead to the plain port, which would answer with long ids.
    const std::string plain = sServer->host("plain_http", "http").substr(std::string("http://").size());
    for (const std::string& host : {"http://" + plain, "HTTP://" + plain, plain}) {
        const ScopedEnv env("SWATTER_CONFIG_HOST", host);
        const size_t before = sServer->received().size();
        const RemoteAdConfig config = RemoteAdConfig::start();
        // Done straight after start, without waiting: the host is refused before a request is
        // made.
        EXPECT_TRUE(config.isDone()) << host;

        const Outcome out = exchange(config);
        ASSERT_EQ(out.lines.size(), 1u) << host;
        EXPECT_EQ(out.lines[0].rfind("AAAA", 0), 0u) << out.lines[0];
        EXPECT_NE(out.lines[0].find("https://"), std::string::npos) << out.lines[0];
        expectSameIds(out.ids, oldIds());
        EXPECT_FALSE(out.stored) << host;
        EXPECT_EQ(out.server.code, -1) << host;
        // An unchanged count shows that nothing reached the server, even though the port would
        // have answered.
        EXPECT_EQ(sServer->received().size(), before) << host;
    }
}

TEST_F(RemoteAdConfigTest, KeepsTheWholeAnswer) {
    const Outcome out = exchange("good");
    const AdsServer& s = out.server;
    EXPECT_TRUE(s.success) << "absent: true";
    EXPECT_EQ(s.code, 7);
    EXPECT_EQ(s.locale, "de");
    EXPECT_EQ(s.message, "fine");
    // Fatal, because the lines below read through data.
    ASSERT_TRUE(s.data);
    EXPECT_EQ(s.data->id, "u1");
    EXPECT_EQ(s.data->email, "a@b.c");
    EXPECT_TRUE(s.data->is_accept);
    EXPECT_EQ(s.data->delay_show_full, 66) << "absent: the default";
    EXPECT_EQ(s.data->daily_percent_admob, 45);
    EXPECT_EQ(s.data->banner_ad_id, "ca-app-pub-1111/banner");
    EXPECT_FALSE(s.data->lg) << "sent as null";
    EXPECT_FALSE(s.data->build) << "absent: null";
    EXPECT_EQ(s.data->open_ad_id, "") << "absent: empty";
    ASSERT_TRUE(s.data->notices);
    EXPECT_EQ(*s.data->notices, std::vector<std::string>{"hi"});
}

// Copying stops at the null id, but the parsed answer stays whole: it holds the new percentage 12
// while the record keeps 3.
TEST_F(RemoteAdConfigTest, KeepsTheAnswerWhoseIdIsNull) {
    const Outcome out = exchange("null_id");
    ASSERT_TRUE(out.server.data);
    EXPECT_FALSE(out.server.data->id_full_med);
    EXPECT_EQ(out.server.data->daily_percent_admob, 12);
    EXPECT_EQ(out.ids.mPercentAdmob, 3) << "the share is copied only after every id";
}

// Records what the game asks of the real client.
class RecordingClient final : public WebClient {
public:
    std::shared_ptr<WebRequest> post(const std::string& url, const std::string& formBody,
                                     double timeoutSeconds) override {
        // Noted before passing the call on, so the value is recorded whatever becomes of the
        // request.
        timeouts.push_back(timeoutSeconds);
        return mReal.post(url, formBody, timeoutSeconds);
    }
    std::vector<double> timeouts;

private:
    CurlWebClient mReal{ConfigServer::caFile()};
};

TEST_F(RemoteAdConfigTest, ExchangeGivesUpAfterTenSecondsByDefault) {
    RecordingClient client;
    Web::main().client = &client;
    // No timeout is given, so start() supplies its default. The good answer comes at once; the
    // test reads the limit that was asked for instead of waiting it out.
    const Outcome out = exchange(RemoteAdConfig::start(urlOf("good")));
    EXPECT_TRUE(out.stored);
    // Comparing the whole list also proves that exactly one request was made.
    EXPECT_EQ(client.timeouts, std::vector<double>{10.0});
}

}  // namespace remote_ad_config_test
