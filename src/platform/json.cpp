#include "platform/json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
// How deep lists and objects may nest. Our deepest scene is a few dozen;
// the parser recurses per level, and twenty thousand would overflow the stack.
constexpr int kMaxDepth = 256;

// The deepest nesting of lists and objects in the text, strings skipped.
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

bool parseJson(std::string_view text, Json& out, std::string* error) {
    if (nestingDepth(text) > kMaxDepth) {
        out = Json(Json::value_t::discarded);
        if (error) *error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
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

Json jsonOf(std::string_view text) {
    Json out;
    parseJson(text, out);
    return out;
}

std::string dumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}
