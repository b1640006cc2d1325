#include "platform/json.h"

#include <nlohmann/json.hpp>

bool parseJson(std::string_view text, Json& out, std::string* error) {
    out = Json::parse(text, nullptr, false);
    if (!out.is_discarded()) return true;
    if (error) {
        // Parse again with exceptions only to learn where the fault is.
        try {
            [[maybe_unused]] const Json again = Json::parse(text);
            *error = "malformed JSON";
        } catch (const Json::parse_error& e) {
            *error = "malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what();
        }
    }
    return false;
}

Json jsonOf(std::string_view text) { return Json::parse(text, nullptr, false); }

std::string dumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}
