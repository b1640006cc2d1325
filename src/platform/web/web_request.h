#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/world_service.h"

// One HTTP(S) form POST, carried out by the platform's web client in the
// background. The main thread polls isDone() and then reads the results.
// Dropping the last handle while the request runs is safe.
class WebRequest {
public:
    enum class Outcome {
        Pending,          // still running
        Success,          // the server answered with a status from 200 to 299
        ConnectionError,  // no usable answer: DNS, connect, TLS, timeout, a refused address...
        ProtocolError,    // the server answered with any other status (a redirect too: none is followed)
    };

    // Starts a POST of `formBody` (application/x-www-form-urlencoded) through
    // the current world's web client; without one it fails at once.
    static std::shared_ptr<WebRequest> post(const std::string& url, const std::string& formBody,
                                            double timeoutSeconds = 20);

    bool isDone() const;
    // Pending until isDone(); the getters below are empty (status 0) until then.
    Outcome outcome() const;
    long status() const;
    const std::string& text() const;   // the response body
    const std::string& error() const;  // a readable reason when not Success

    // "a=1&b=x%20y": each name and value percent-encoded.
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
    // Percent-encodes everything except A-Z a-z 0-9 - . _ ~
    static std::string urlEncode(const std::string& text);
    // Whether an address's scheme is https (in any case).
    static bool isHttps(const std::string& url);
    // "host:port/path" of an address, without scheme, credentials, query or
    // fragment (which may hold ids), for the log.
    static std::string hostAndPath(const std::string& url);

    // Our endpoints answer with small JSON; every client refuses anything bigger.
    static constexpr size_t kMaxResponseBytes = 8 * 1024 * 1024;

    // Client side: what to send, and the one call that hands the answer over
    // (from any thread).
    WebRequest(std::string url, std::string body, double timeoutSeconds, std::string logName);
    const std::string& url() const { return mUrl; }
    const std::string& body() const { return mBody; }
    double timeoutSeconds() const { return mTimeoutSeconds; }
    // The time-out every client keeps: 20 s when none or a bad one was asked
    // for, at most an hour.
    long timeoutMillis() const;
    void finish(Outcome outcome, long status, std::string text, std::string error);
    // Finishes with the server's answer: Success for 2xx, else ProtocolError
    // naming the status. Every client decides by this one rule.
    void finishAnswered(long status, std::string text);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    void reportOnce() const;

    const std::string mUrl;
    const std::string mBody;
    const double mTimeoutSeconds;
    const std::string mLogName;  // host and path only, for the log

    // Written by finish() before mDone is set, read only after.
    Outcome mOutcome = Outcome::Pending;
    long mStatus = 0;
    std::string mText;
    std::string mError;
    std::atomic<bool> mDone{false};
    mutable std::atomic<bool> mReported{false};
};

// Carries out web requests; each platform's backend has one.
class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts the exchange in the background; the request is finished later.
    virtual std::shared_ptr<WebRequest> post(const std::string& url, const std::string& formBody,
                                             double timeoutSeconds) = 0;
};

// The current world's web client, as the engine was handed it.
class Web : public WorldService {
public:
    static Web& main() { return currentService<Web>(); }
    WebClient* client = nullptr;
};
