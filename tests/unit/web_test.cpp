/*
 * Exercises WebRequest through a real libcurl client against a one-shot HTTP server on a loopback
 * port, then checks the encoding, URL and timeout helpers without any network. TinyServer runs its
 * exchange on a thread of its own: it accepts, reads the request, marks it as seen, waits while
 * held and then sends the canned bytes. The fixture installs its client in the Web::main() global
 * before each test and clears it afterwards, so a test may swap in another client in between. The
 * recorded request fields carry no lock; joining the server thread is what makes them readable.
 */
#include "platform/web/web_request.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/desktop/curl_web_client.h"
#include "platform/log.h"

namespace {

using Outcome = WebRequest::Outcome;
using namespace std::chrono_literals;

constexpr int kPollMs = 10000;  // upper bound on any wait, never expected to elapse

// Polls like the game loop does, giving up after a generous bound.
bool waitDone(const WebRequest& request) {
    // 2000 sleeps of 5 ms bound the wait at about 10 seconds, so a request that never finishes
    // fails an assertion instead of hanging the run.
    for (int i = 0; i < 2000 && !request.isDone(); ++i) std::this_thread::sleep_for(5ms);
    return request.isDone();
}

// Content-Length counts the bytes of the body, so "hello bees" gives 10. "Connection: close"
// matches a server that closes its socket after one answer.
std::string httpResponse(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Returns a listening descriptor that the caller must close, or -1 with `port` left untouched.
int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so tests running side by side do not collide;
    // getsockname() below reads back which one it was.
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0)
        return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Accepts one connection on 127.0.0.1, records the request and answers with
// a canned response. With `hold`, it answers only after release().
class TinyServer {
public:
    explicit TinyServer(std::string response, bool hold = false)
        : response_(std::move(response)), held_(hold) {
        listenFd_ = listenOnLoopback(port_);
        // Started in the constructor body, not the initializer list, because serve() uses the
        // mutex and condition variables declared after thread_. Without a listener no thread runs,
        // and join() has nothing to do.
        if (listenFd_ >= 0) thread_ = std::thread([this] { serve(); });
    }
    // The order matters: release() wakes a held thread, join() waits for it, and only then may the
    // listener it polls be closed. If no client ever connected, join() lasts until the poll in
    // serve() runs out after kPollMs.
    ~TinyServer() {
        release();
        join();
        if (listenFd_ >= 0) ::close(listenFd_);
    }

    bool ok() const { return listenFd_ >= 0; }
    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    // The predicate also covers a request that arrived before this call. False means none came
    // within kPollMs.
    bool waitForRequest() {
        std::unique_lock<std::mutex> lock(mutex_);
        return seen_.wait_for(lock, std::chrono::milliseconds(kPollMs), [this] { return gotRequest_; });
    }
    void release() {
        // held_ changes under the mutex so that serve() cannot miss the notification between
        // testing held_ and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
        released_.notify_all();
    }
    // Read the recorded fields only after this.
    void join() {
        if (thread_.joinable()) thread_.join();
    }

    std::string requestLine;
    std::string contentType;
    std::string body;

private:
    // False on a timeout or a poll error. A peer that hangs up also counts as readable; the recv()
    // that follows then returns 0.
    static bool readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, kPollMs) == 1;
    }

    // Runs once on the server thread, with each wait bounded by kPollMs. Returning before a
    // connection is accepted leaves gotRequest_ false, so waitForRequest() reports failure. The
    // answer is sent with MSG_NOSIGNAL because a client that timed out may be gone, and SIGPIPE
    // would end the whole test process.
    void serve() {
        if (!readable(listenFd_)) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        std::string data;
        size_t headerEnd = std::string::npos;
        size_t wanted = 0;
        char chunk[4096];
        // TCP may deliver the request in pieces, so reading goes on until the blank line is found
        // and the whole body is in. With headers ending at offset 100 and a Content-Length of 21,
        // that is 100 + 4 + 21 = 125 bytes.
        while (headerEnd == std::string::npos || data.size() < headerEnd + 4 + wanted) {
            if (!readable(fd)) break;
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            data.append(chunk, static_cast<size_t>(n));
            // The length is parsed once, when the blank line first appears; a request without the
            // header counts as having no body.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos)
                wanted = std::stoul(header(data.substr(0, headerEnd), "content-length", "0"));
        }
        // If the client closed or stalled before the blank line, the fields stay empty, but the
        // request is still marked as seen and answered.
        if (headerEnd != std::string::npos) {
            requestLine = data.substr(0, data.find("\r\n"));
            contentType = header(data.substr(0, headerEnd), "content-type", "");
            body = data.substr(headerEnd + 4);
        }
        {
            std::unique_lock<std::mutex> lock(mutex_);
            gotRequest_ = true;
            seen_.notify_all();
            // Waiting gives up the mutex, which lets waitForRequest() and release() in. A server
            // that is not held passes straight through, and a held one answers after kPollMs even
            // without release().
            released_.wait_for(lock, std::chrono::milliseconds(kPollMs), [this] { return !held_; });
        }
        ::send(fd, response_.data(), response_.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    // Looks up a header by its lower-case name, since header names ignore case. The search starts
    // at the first line break, which skips the request line: "Content-Length: 21" is compared as
    // "content-length" and yields "21".
    static std::string header(const std::string& head, const std::string& lowerName, const std::string& fallback) {
        size_t start = 0;
        while ((start = head.find("\r\n", start)) != std::string::npos) {
            start += 2;
            const size_t colon = head.find(':', start);
            const size_t end = head.find("\r\n", start);
            // A colon beyond the line's end belongs to a later header, so this line has none of
            // its own.
            if (colon == std::string::npos || colon > end) continue;
            std::string name = head.substr(start, colon - start);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name != lowerName) continue;
            // The last header has no line break after it, as the head is cut at the blank line;
            // npos as the count then takes the rest of the string.
            std::string value = head.substr(colon + 1, end == std::string::npos ? end : end - colon - 1);
            // For a value of spaces only, the search gives npos and the erase leaves an empty
            // string.
            value.erase(0, value.find_first_not_of(' '));
            return value;
        }
        return fallback;
    }

    std::string response_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable seen_;
    std::condition_variable released_;
    // This flag and held_ are shared by both threads and guarded by mutex_.
    bool gotRequest_ = false;
    bool held_;
};

// Requests go through the desktop's libcurl client, as the game's do, but
// one that also speaks plain http to the loopback server above.
class WebRequestTest : public testing::Test {
protected:
    CurlWebClient client{"", CurlWebClient::Schemes::HttpAndHttps};
    void SetUp() override {
        Web::main().client = &client;
        Log::setQuiet(true);
        // Throws away lines left by earlier tests, so those that inspect the log see only their
        // own.
        Log::drain();
    }
    void TearDown() override {
        // The global must not outlive what it points to: the fixture's client is destroyed after
        // this, and a client local to a test is already gone.
        Web::main().client = nullptr;
        Log::setQuiet(false);
    }
};

TEST_F(WebRequestTest, PostDeliversFormAndReadsBody) {
    TinyServer server(httpResponse(200, "hello bees"));
    ASSERT_TRUE(server.ok());
    const std::string form = WebRequest::formEncode({{"id", "abc 123"}, {"score", "42"}});

    auto request = WebRequest::post(server.url("/score/submit"), form);
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->outcome(), Outcome::Success);
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), "hello bees");
    EXPECT_EQ(request->error(), "");

    // The client can be done before the server thread has finished, so join before reading what it
    // recorded.
    server.join();
    EXPECT_EQ(server.requestLine, "POST /score/submit HTTP/1.1");
    EXPECT_EQ(server.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(server.body, "id=abc%20123&score=42");
}

struct StatusCase {
    int status;
    Outcome outcome;
};

class WebStatusTest : public WebRequestTest, public testing::WithParamInterface<StatusCase> {};

// An answer with a failing status is a ProtocolError that keeps its status and body, unlike a
// ConnectionError, where the status stays 0.
TEST_P(WebStatusTest, StatusDecidesOutcome) {
    const StatusCase c = GetParam();
    TinyServer server(httpResponse(c.status, "body of " + std::to_string(c.status)));
    ASSERT_TRUE(server.ok());

    auto request = WebRequest::post(server.url("/x"), "a=1");
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->outcome(), c.outcome);
    EXPECT_EQ(request->status(), c.status);
    EXPECT_EQ(request->text(), "body of " + std::to_string(c.status)) << "error bodies are kept too";
    EXPECT_EQ(request->error().empty(), c.outcome == Outcome::Success);
    if (c.outcome != Outcome::Success) {
        EXPECT_NE(request->error().find("HTTP " + std::to_string(c.status)), std::string::npos) << request->error();
    }
}

// The values mark the edges of success: 200 and 299 pass, while 302, 399 and 400 do not.
INSTANTIATE_TEST_SUITE_P(Codes, WebStatusTest,
                         testing::Values(StatusCase{200, Outcome::Success}, StatusCase{201, Outcome::Success},
                                         StatusCase{299, Outcome::Success},
                                         // a redirect is not followed and is no success
                                         StatusCase{302, Outcome::ProtocolError},
                                         StatusCase{399, Outcome::ProtocolError},
                                         StatusCase{400, Outcome::ProtocolError},
                                         StatusCase{404, Outcome::ProtocolError},
                                         StatusCase{500, Outcome::ProtocolError}),
                         [](const testing::TestParamInfo<StatusCase>& p) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and they must be unique, hence "Http404".
                             return "Http" + std::to_string(p.param.status);
                         });

// Binding and closing a listener yields a port that was free a moment ago, so the connection is
// refused at once rather than timing out.
TEST_F(WebRequestTest, ClosedPortIsConnectionError) {
    int port = 0;
    const int fd = listenOnLoopback(port);
    ASSERT_GE(fd, 0);
    ::close(fd);  // nothing listens there now

    auto request = WebRequest::post("http://127.0.0.1:" + std::to_string(port) + "/x", "a=1");
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->outcome(), Outcome::ConnectionError);
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, UnusableUrlsAreConnectionErrors) {
    // No scheme, two schemes other than http and https, and an empty URL. The empty text also
    // shows that the file: URL did not read the local file.
    for (const char* url : {"not a url", "file:///etc/hostname", "ftp://127.0.0.1/x", ""}) {
        auto request = WebRequest::post(url, "a=1");
        ASSERT_TRUE(waitDone(*request)) << url;
        EXPECT_EQ(request->outcome(), Outcome::ConnectionError) << url;
        EXPECT_FALSE(request->error().empty()) << url;
        EXPECT_EQ(request->text(), "") << url;
    }
}

TEST_F(WebRequestTest, TheGamesClientRefusesPlainHttpWithoutConnecting) {
    int port = 0;
    const int fd = listenOnLoopback(port);
    ASSERT_GE(fd, 0);
    CurlWebClient httpsOnly;  // as the game makes it
    Web::main().client = &httpsOnly;

    auto request = WebRequest::post("http://127.0.0.1:" + std::to_string(port) + "/x", "a=1", 1);
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->outcome(), Outcome::ConnectionError);
    EXPECT_NE(request->error().find("http"), std::string::npos) << request->error();
    // The kernel completes connections to a listening socket without accept(), so any attempt
    // would make the descriptor readable within these 200 ms.
    pollfd p{fd, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 200), 0) << "a connection reached the listener";
    ::close(fd);
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
    TinyServer server(httpResponse(200, "too late"), /*hold=*/true);
    ASSERT_TRUE(server.ok());

    // The limit of 0.3 seconds runs out long before the server's own 10 second hold, so only the
    // client's timeout can end this request.
    auto request = WebRequest::post(server.url("/slow"), "a=1", 0.3);
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->outcome(), Outcome::ConnectionError);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, PendingUntilServerAnswers) {
    TinyServer server(httpResponse(200, "done"), /*hold=*/true);
    ASSERT_TRUE(server.ok());

    auto request = WebRequest::post(server.url("/wait"), "a=1");
    // Once the server has the request and withholds its answer, the pending state checked below is
    // certain and not a matter of timing.
    ASSERT_TRUE(server.waitForRequest());
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->outcome(), Outcome::Pending);
    EXPECT_EQ(request->status(), 0);
    EXPECT_EQ(request->text(), "");

    server.release();
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->outcome(), Outcome::Success);
    EXPECT_EQ(request->text(), "done");
}

TEST_F(WebRequestTest, DroppingHandleWhileRunningIsSafe) {
    TinyServer server(httpResponse(200, "nobody listens"), /*hold=*/true);
    ASSERT_TRUE(server.ok());

    auto request = WebRequest::post(server.url("/drop"), "a=1");
    // A weak pointer watches the request's lifetime without extending it, so it shows whether
    // anything besides the test holds a handle.
    std::weak_ptr<WebRequest> watch = request;
    ASSERT_TRUE(server.waitForRequest());
    request.reset();
    EXPECT_FALSE(watch.expired()) << "the worker must keep its own handle";

    server.release();
    for (int i = 0; i < 2000 && !watch.expired(); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(watch.expired()) << "the worker must let go when finished";
}

TEST_F(WebRequestTest, LogsHostAndPathButNotBodyOrQuery) {
    TinyServer server(httpResponse(200, "ok"));
    ASSERT_TRUE(server.ok());

    // The same marker sits in both the query and the body, so one search finds either leaking.
    // `named` keeps the test from passing on an empty log.
    auto request = WebRequest::post(server.url("/score/submit?token=sekrit-query"), "device=sekrit-body");
    ASSERT_TRUE(waitDone(*request));
    const auto lines = Log::drain();

    bool named = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("sekrit"), std::string::npos) << line;
        if (line.find("127.0.0.1") != std::string::npos && line.find("/score/submit") != std::string::npos)
            named = true;
    }
    EXPECT_TRUE(named);
}

// libcurl is loaded at the first request; where it is missing, or a library
// of that name lacks its functions, every request fails at once with the
// reason, said once in the log.
TEST_F(WebRequestTest, WithoutLibcurlRequestsFailSayingWhy) {
    // One library cannot be found; the other loads but has no curl functions, so the reason names
    // the first function missing.
    const struct {
        const char* library;
        const char* reason;
    } cases[] = {
        {"libcurl-not-installed.so.4", "libcurl-not-installed.so.4"},
        {"libc.so.6", "libc.so.6 is too old: it has no curl_global_init"},
    };
    for (const auto& c : cases) {
        CurlWebClient noCurl{"", CurlWebClient::Schemes::HttpsOnly, c.library};
        Web::main().client = &noCurl;
        // The second request shows that the failure repeats for the caller while the log line does
        // not.
        for (int i = 0; i < 2; ++i) {
            auto request = WebRequest::post("https://config.example/api", "a=1", 1);
            ASSERT_TRUE(request->isDone()) << c.library << ": nothing to wait for";
            EXPECT_EQ(request->outcome(), Outcome::ConnectionError) << c.library;
            EXPECT_NE(request->error().find("libcurl is not available"), std::string::npos) << request->error();
            EXPECT_NE(request->error().find(c.reason), std::string::npos) << request->error();
        }
        int said = 0;
        // Draining also empties the log, so the next case counts from zero.
        for (const auto& line : Log::drain())
            if (line.find("web: cannot load libcurl") != std::string::npos) ++said;
        EXPECT_EQ(said, 1) << c.library;
    }
}

// Letters, digits and "-._~" pass unchanged; any other byte becomes % and two upper-case hex
// digits. Encoding goes by byte, not character, so "é" in UTF-8 gives two escapes. The last input
// states its length because a plain literal would stop at the NUL.
TEST(WebEncodeTest, UrlEncodeTable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"hello world", "hello%20world"},
        {"a&b=c", "a%26b%3Dc"},
        {"+%/?#", "%2B%25%2F%3F%23"},
        {"é", "%C3%A9"},
        {"🐝", "%F0%9F%90%9D"},
        {std::string("\0\n\xff", 3), "%00%0A%FF"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(WebRequest::urlEncode(input), expected) << input;
}

// The rules every client keeps, whatever carries the request.
TEST(WebRulesTest, SchemeLogNameAndTimeOut) {
    const std::pair<const char*, bool> schemes[] = {
        {"https://a.example/x", true}, {"HTTPS://a.example", true}, {"http://a.example", false},
        {"https://", false},           {"ftp://a.example", false},  {" https://a.example", false},
    };
    for (const auto& [url, https] : schemes) EXPECT_EQ(WebRequest::isHttps(url), https) << url;

    // What may be logged of a URL: credentials, query and fragment are dropped, while the port
    // stays. An @ after the first slash is part of the path and is kept.
    const std::pair<const char*, const char*> names[] = {
        {"https://config.example:8443/ads/get?id=sekrit#frag", "config.example:8443/ads/get"},
        {"https://user:pw@host.example/path", "host.example/path"},
        {"https://host.example/a@b", "host.example/a@b"},
        {"https://host.example", "host.example"},
        {"no scheme at all", "(unparsable URL)"},
        {"https://?q=1", "(unparsable URL)"},
    };
    for (const auto& [url, name] : names) EXPECT_EQ(WebRequest::hostAndPath(url), name) << url;

    // Seconds become milliseconds, 0.25 giving 250. Zero, negative and NaN fall back to 20
    // seconds, and huge values are capped at one hour.
    const std::pair<double, long> timeouts[] = {
        {10, 10000}, {0.25, 250}, {0, 20000}, {-3, 20000}, {std::nan(""), 20000}, {1e9, 3600000},
    };
    for (const auto& [seconds, millis] : timeouts)
        EXPECT_EQ(WebRequest("https://a.example", "", seconds, "a").timeoutMillis(), millis) << seconds;
}

// An empty key or value still keeps its "=". An & or = inside a value is escaped, so the bare ones
// can only be separators.
TEST(WebEncodeTest, FormEncodeJoinsEncodedPairs) {
    EXPECT_EQ(WebRequest::formEncode({}), "");
    EXPECT_EQ(WebRequest::formEncode({{"k", ""}}), "k=");
    EXPECT_EQ(WebRequest::formEncode({{"", ""}, {"b", "2"}}), "=&b=2");
    EXPECT_EQ(WebRequest::formEncode({{"my name", "Zoë & co"}, {"q", "a=b"}}),
              "my%20name=Zo%C3%AB%20%26%20co&q=a%3Db");
}

}  // namespace
