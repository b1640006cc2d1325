/*
 * Builds the store addresses of the game and its developer from one pattern: host, path and id.
 */
#include "screens/store_pages.h"

#include "platform/app/application.h"
#include "platform/web/web_request.h"

namespace {
std::string storePage(const char* path, const std::string& id) {
    std::string url = SWATTER_STORE_HOST;
    // Encoding keeps reserved characters in an id from breaking the query.
    url.append(path).append("?id=").append(WebRequest::urlEncode(id));
    return url;
}
}  // namespace

std::string storePageOfGame() { return storePage("/store/apps/details", Application::identifier()); }

std::string storePageOfDeveloper() { return storePage("/store/apps/dev", SWATTER_DEVELOPER_ID); }
