#include "platform/web/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/log.h"

namespace {

constexpr double kDefaultTimeoutSeconds = 20;
constexpr double kMaxTimeoutSeconds = 3600;
// Our endpoints answer with small JSON; refuse anything absurd.
constexpr size_t kMaxResponseBytes = 8 * 1024 * 1024;

// Set at exit so running transfers give up instead of holding up the join.
std::atomic<bool> gStopping{false};

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps every worker thread so none outlives the process's static teardown.
// Constructed after curl_global_init, so it is destroyed before the TLS
// library's exit handlers run.
class Workers {
public:
    static Workers& instance() {
        static Workers workers;
        return workers;
    }

    ~Workers() {
        gStopping = true;
        std::lock_guard<std::mutex> lock(mMutex);
        for (auto& worker : mWorkers) worker.thread.join();
    }

    void add(std::thread thread, std::shared_ptr<std::atomic<bool>> finished) {
        std::lock_guard<std::mutex> lock(mMutex);
        // Reap finished threads here so the list stays short.
        std::erase_if(mWorkers, [](Worker& worker) {
            if (!worker.finished->load()) return false;
            worker.thread.join();
            return true;
        });
        mWorkers.push_back(Worker{std::move(thread), std::move(finished)});
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mMutex;
    std::vector<Worker> mWorkers;
};

// "host:port/path" without scheme, credentials or query, which may hold ids.
std::string describeUrl(const std::string& url) {
    std::string out = "(unparsable URL)";
    CURLU* parsed = curl_url();
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        out.clear();
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) out += part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(parsed, CURLUPART_PORT, &part, 0) == CURLUE_OK) out += std::string(":") + part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(parsed, CURLUPART_PATH, &part, 0) == CURLUE_OK) out += part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return out;
}

struct Sink {
    std::string* text;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->text->size() + bytes > kMaxResponseBytes) {
        sink->tooLarge = true;
        return 0;  // makes curl fail the transfer
    }
    sink->text->append(data, bytes);
    return bytes;
}

int onProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return gStopping.load() ? 1 : 0;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::post(const std::string& url, const std::string& formBody,
                                             double timeoutSeconds) {
    initCurlOnce();
    Workers& workers = Workers::instance();
    std::shared_ptr<WebRequest> request(new WebRequest(url, formBody, timeoutSeconds));
    Log::line("web: POST " + request->mLogName);

    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        // The thread owns a handle, so the request outlives a dropped caller.
        std::thread thread([self = request, finished]() mutable {
            self->run();
            self.reset();
            finished->store(true);
        });
        workers.add(std::move(thread), std::move(finished));
    } catch (const std::system_error& e) {
        request->mOutcome = Outcome::ConnectionError;
        request->mError = std::string("could not start a thread: ") + e.what();
        request->mDone.store(true, std::memory_order_release);
    }
    return request;
}

WebRequest::WebRequest(std::string url, std::string body, double timeoutSeconds)
    : mUrl(std::move(url)),
      mBody(std::move(body)),
      mTimeoutSeconds(timeoutSeconds),
      mLogName(describeUrl(mUrl)) {}

void WebRequest::run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
        mOutcome = Outcome::ConnectionError;
        mError = "could not create a transfer";
        mDone.store(true, std::memory_order_release);
        return;
    }

    double seconds = mTimeoutSeconds;
    if (!std::isfinite(seconds) || seconds <= 0) seconds = kDefaultTimeoutSeconds;
    const long timeoutMs = static_cast<long>(std::min(seconds, kMaxTimeoutSeconds) * 1000);

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip

    Sink sink{&mText};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Certificate and host checks stay at curl's defaults: on.
    curl_easy_setopt(curl, CURLOPT_URL, mUrl.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, mBody.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mBody.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    if (result != CURLE_OK) {
        mOutcome = Outcome::ConnectionError;
        if (sink.tooLarge) {
            mError = "response is larger than " + std::to_string(kMaxResponseBytes) + " bytes";
        } else if (result == CURLE_ABORTED_BY_CALLBACK) {
            mError = "stopped because the game is exiting";
        } else {
            mError = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        }
    } else if (status >= 400) {
        mOutcome = Outcome::ProtocolError;
        mError = "server answered HTTP " + std::to_string(status);
    } else {
        mOutcome = Outcome::Success;
    }
    mStatus = status;

    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    mDone.store(true, std::memory_order_release);
}

void WebRequest::reportOnce() const {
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
    return isDone() ? mOutcome : Outcome::Pending;
}

long WebRequest::status() const { return isDone() ? mStatus : 0; }

const std::string& WebRequest::text() const {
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
    out.reserve(text.size() * 3);
    for (const char c : text) {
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
        if (!out.empty()) out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}
