/*
 * Holds one form POST from its start to its logged result. post() hands the work to the world's
 * web client, which later calls finish() or finishAnswered(), possibly from another thread. The
 * atomic mDone is the gate between the two sides: results are written before it is set, and the
 * getters read them only once isDone() has seen it. The helpers at the end encode form bodies and
 * check or shorten addresses.
 */
#include "platform/web/web_request.h"

#include "platform/log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {
constexpr double kDefaultTimeoutSeconds = 20;
constexpr double kMaxTimeoutSeconds = 3600;
}  // namespace

std::shared_ptr<WebRequest> WebRequest::post(const std::string& url, const std::string& formBody,
                                             double timeoutSeconds) {
    std::shared_ptr<WebRequest> request;
    if (WebClient* client = Web::main().client) {
        request = client->post(url, formBody, timeoutSeconds);
    } else {
        // Without a client the caller still gets a request, already finished, so it can poll and
        // read the error as usual.
        request = std::make_shared<WebRequest>(url, formBody, timeoutSeconds, "(no web client)");
        request->finish(Outcome::ConnectionError, 0, "", "this platform has no web client");
    }
    Log::line("web: POST " + request->mLogName);
    return request;
}

WebRequest::WebRequest(std::string url, std::string body, double timeoutSeconds, std::string logName)
    : mUrl(std::move(url)), mBody(std::move(body)), mTimeoutSeconds(timeoutSeconds), mLogName(std::move(logName)) {}

long WebRequest::timeoutMillis() const {
    double seconds = mTimeoutSeconds;
    // Zero, negative, infinite and NaN time-outs all become the default.
    if (!std::isfinite(seconds) || seconds <= 0) seconds = kDefaultTimeoutSeconds;
    // Capped before the conversion, so the result is at most 3600000: 2.5 gives 2500, and 5000
    // gives the full hour.
    return static_cast<long>(std::min(seconds, kMaxTimeoutSeconds) * 1000);
}

void WebRequest::finish(Outcome outcome, long status, std::string text, std::string error) {
    // Once a result is in, later calls change nothing, so references given out by text() and
    // error() keep their content.
    if (mDone.load(std::memory_order_acquire)) return;
    mOutcome = outcome;
    mStatus = status;
    mText = std::move(text);
    mError = std::move(error);
    // Must come last: the release store, paired with the acquire load in isDone(), makes the four
    // fields above visible to the polling thread.
    mDone.store(true, std::memory_order_release);
}

void WebRequest::finishAnswered(long status, std::string text) {
    if (status >= 200 && status <= 299) {
        finish(Outcome::Success, status, std::move(text), "");
        return;
    }
    // The body is passed on here too, so a caller can read what the server said along with an
    // error status.
    std::string error = "server answered HTTP " + std::to_string(status);
    if (status >= 300 && status <= 399) error += " (a redirect, not followed)";
    finish(Outcome::ProtocolError, status, std::move(text), std::move(error));
}

void WebRequest::reportOnce() const {
    // exchange() lets just one caller through, however often the getters are polled. The line is
    // written by whoever first sees the request done, not by the thread that finished it.
    if (mReported.exchange(true)) return;
    std::string line = "web: POST " + mLogName + " -> ";
    switch (mOutcome) {
        case Outcome::Success: line += "HTTP " + std::to_string(mStatus); break;
        case Outcome::ProtocolError: line += "error: " + mError; break;
        case Outcome::ConnectionError: line += "failed: " + mError; break;
        case Outcome::Pending: line += "pending"; break;
    }
    Log::line(line);
}

bool WebRequest::isDone() const {
    if (!mDone.load(std::memory_order_acquire)) return false;
    reportOnce();
    return true;
}

WebRequest::Outcome WebRequest::outcome() const {
    // The fields are not touched before isDone() holds, since finish() may be writing them on
    // another thread.
    return isDone() ? mOutcome : Outcome::Pending;
}

long WebRequest::status() const { return isDone() ? mStatus : 0; }

const std::string& WebRequest::text() const {
    // A reference is returned, so the placeholder must outlive the call.
    static const std::string empty;
    return isDone() ? mText : empty;
}

const std::string& WebRequest::error() const {
    static const std::string empty;
    return isDone() ? mError : empty;
}

std::string WebRequest::urlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up give a high half of 8 to 15 and not a negative
        // index: 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string WebRequest::formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least its '=', so out is empty only before the first one, even when
        // names are empty.
        if (!out.empty()) out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}

bool WebRequest::isHttps(const std::string& url) {
    static constexpr const char* kScheme = "https://";
    // The scheme alone is not enough, and this length check also keeps url[i] below in range.
    if (url.size() <= std::strlen(kScheme)) return false;
    for (size_t i = 0; kScheme[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

std::string WebRequest::hostAndPath(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "(unparsable URL)";
    std::string rest = url.substr(scheme + 3);
    // Query and fragment go first, so a '/' or '@' inside them cannot mislead the search for
    // credentials.
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Looks for '@' only up to the first '/', so one in the path stays: "user:pw@host/a@b" gives
    // "host/a@b". With no '/', find() returns npos and all of rest is searched.
    const size_t at = rest.rfind('@', rest.find('/'));
    if (at != std::string::npos) rest = rest.substr(at + 1);
    return rest.empty() ? "(unparsable URL)" : rest;
}
