#include "platform/desktop/curl_web_client.h"

#include "platform/desktop/curl_library.h"

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr size_t kMaxResponseBytes = WebRequest::kMaxResponseBytes;

// Set at exit so running transfers give up instead of holding up the join.
std::atomic<bool> gStopping{false};

// Keeps every worker thread so none outlives the process's static teardown.
// Constructed after libcurl is loaded and initialised, so it is destroyed
// before the TLS library's exit handlers run.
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

// The rules every exchange keeps: certificates and host names verified, only
// the schemes allowed fetched, no redirect followed. False when the library
// refused one of them, and then nothing may be sent.
bool setTransferRules(const CurlLibrary& c, CURL* curl, const std::string& caFile, CurlWebClient::Schemes schemes) {
    bool kept = c.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                c.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!caFile.empty()) kept = kept && c.easySetopt(curl, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    // An address of another scheme fails before anything is sent.
    const bool plainToo = schemes == CurlWebClient::Schemes::HttpAndHttps;
#if LIBCURL_VERSION_NUM >= 0x075500
    kept = kept && c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, plainToo ? "http,https" : "https") == CURLE_OK;
#else
    kept = kept && c.easySetopt(curl, CURLOPT_PROTOCOLS,
                                plainToo ? long(CURLPROTO_HTTP | CURLPROTO_HTTPS) : long(CURLPROTO_HTTPS)) == CURLE_OK;
#endif
    // A redirect is an answer of its own (a protocol error), never a second request.
    return kept && c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
}

// Runs one exchange to its end on the calling thread.
void perform(const CurlLibrary& c, WebRequest& request, const std::string& caFile, CurlWebClient::Schemes schemes) {
    using Outcome = WebRequest::Outcome;
    CURL* curl = c.easyInit();
    if (!curl) {
        request.finish(Outcome::ConnectionError, 0, "", "could not create a transfer");
        return;
    }
    if (!setTransferRules(c, curl, caFile, schemes)) {
        c.easyCleanup(curl);
        request.finish(Outcome::ConnectionError, 0, "", "this libcurl cannot keep the transfer rules (verified https only)");
        return;
    }

    const long timeoutMs = request.timeoutMillis();

    curl_slist* headers = nullptr;
    headers = c.slistAppend(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = c.slistAppend(headers, "Expect:");  // no 100-continue round trip

    std::string text;
    Sink sink{&text};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::string& body = request.body();

    c.easySetopt(curl, CURLOPT_URL, request.url().c_str());
    c.easySetopt(curl, CURLOPT_POST, 1L);
    c.easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    c.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    c.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    c.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    c.easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    c.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    c.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    c.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    c.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode result = c.easyPerform(curl);
    long status = 0;
    c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    c.slistFreeAll(headers);
    c.easyCleanup(curl);
    if (result == CURLE_OK) {
        request.finishAnswered(status, std::move(text));
        return;
    }
    std::string error;
    if (sink.tooLarge) {
        error = "response is larger than " + std::to_string(kMaxResponseBytes) + " bytes";
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        error = "stopped because the game is exiting";
    } else {
        error = errorBuffer[0] ? errorBuffer : c.easyStrerror(result);
    }
    request.finish(Outcome::ConnectionError, status, std::move(text), std::move(error));
}

}  // namespace

CurlWebClient::CurlWebClient() {
    if (const char* file = std::getenv("SWATTER_CA_FILE")) mCaFile = file;
}

std::shared_ptr<WebRequest> CurlWebClient::post(const std::string& url, const std::string& formBody,
                                                double timeoutSeconds) {
    // The first request loads libcurl (a few milliseconds, once).
    std::string loadError;
    const CurlLibrary* library = CurlLibrary::load(mLibraryFile, loadError);
    auto request = std::make_shared<WebRequest>(url, formBody, timeoutSeconds, WebRequest::hostAndPath(url));
    if (!library) {
        request->finish(WebRequest::Outcome::ConnectionError, 0, "", "libcurl is not available: " + loadError);
        return request;
    }
    Workers& workers = Workers::instance();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        // The thread owns a handle, so the request outlives a dropped caller.
        std::thread thread([library, self = request, finished, caFile = mCaFile, schemes = mSchemes]() mutable {
            perform(*library, *self, caFile, schemes);
            self.reset();
            finished->store(true);
        });
        workers.add(std::move(thread), std::move(finished));
    } catch (const std::system_error& e) {
        request->finish(WebRequest::Outcome::ConnectionError, 0, "", std::string("could not start a thread: ") + e.what());
    }
    return request;
}
