#include "screens/store_pages.h"

#include "platform/app/application.h"
#include "platform/web/web_request.h"

std::string storePageOfGame() {
    return std::string(SWATTER_STORE_HOST) + "/store/apps/details?id=" + WebRequest::urlEncode(Application::identifier());
}

std::string storePageOfDeveloper() {
    return std::string(SWATTER_STORE_HOST) + "/store/apps/dev?id=" + WebRequest::urlEncode(SWATTER_DEVELOPER_ID);
}
