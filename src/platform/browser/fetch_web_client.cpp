#include "platform/browser/fetch_web_client.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace {

// What a running fetch holds: the request (so a dropped caller's handle is
// safe; the browser reads the body it keeps) and when it began.
struct Exchange {
    std::shared_ptr<WebRequest> request;
    double beganMs = 0;
};

std::string answerText(const emscripten_fetch_t* fetch) {
    return fetch->data ? std::string(fetch->data, static_cast<size_t>(fetch->numBytes)) : std::string();
}

void onAnswered(emscripten_fetch_t* fetch) {
    auto* exchange = static_cast<Exchange*>(fetch->userData);
    if (fetch->numBytes > WebRequest::kMaxResponseBytes) {
        exchange->request->finish(WebRequest::Outcome::ConnectionError, fetch->status, "",
                                  "response is larger than " + std::to_string(WebRequest::kMaxResponseBytes) +
                                      " bytes");
    } else {
        exchange->request->finishAnswered(fetch->status, answerText(fetch));
    }
    emscripten_fetch_close(fetch);
    delete exchange;
}

// Called for every answer outside 2xx too; status 0 is no answer at all
// (no connection, a refused certificate, a cross-origin refusal, the time-out).
void onFailed(emscripten_fetch_t* fetch) {
    auto* exchange = static_cast<Exchange*>(fetch->userData);
    WebRequest& request = *exchange->request;
    if (fetch->status != 0) {
        request.finishAnswered(fetch->status, answerText(fetch));
    } else {
        const bool late = emscripten_get_now() - exchange->beganMs >= request.timeoutMillis();
        request.finish(WebRequest::Outcome::ConnectionError, 0, "",
                       late ? "no answer within the time-out" : "the browser could not reach the server");
    }
    emscripten_fetch_close(fetch);
    delete exchange;
}

}  // namespace

std::shared_ptr<WebRequest> FetchWebClient::post(const std::string& url, const std::string& formBody,
                                                 double timeoutSeconds) {
    auto request = std::make_shared<WebRequest>(url, formBody, timeoutSeconds, WebRequest::hostAndPath(url));
    if (!WebRequest::isHttps(url)) {
        request->finish(WebRequest::Outcome::ConnectionError, 0, "", "only https addresses are fetched");
        return request;
    }
    auto* exchange = new Exchange{request, emscripten_get_now()};
    static const char* const kHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    // Always from the network: never an answer kept in the browser's own store.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.requestHeaders = kHeaders;
    attr.requestData = request->body().data();
    attr.requestDataSize = request->body().size();
    attr.timeoutMSecs = static_cast<unsigned long>(request->timeoutMillis());
    attr.userData = exchange;
    attr.onsuccess = onAnswered;
    attr.onerror = onFailed;
    if (!emscripten_fetch(&attr, url.c_str())) {
        delete exchange;
        request->finish(WebRequest::Outcome::ConnectionError, 0, "", "the browser would not start the request");
    }
    return request;
}
