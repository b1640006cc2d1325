#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

// The JSON value of scenes, templates, the store and the console, keeping the
// order of object keys as written. Include <nlohmann/json.hpp> to use one.
using Json = nlohmann::ordered_json;

// Reading and writing JSON text, compiled once (json.cpp) rather than in every
// file that reads or prints a value.

// False, with the reason and its byte offset in `error` when asked, for text
// that is not one JSON value.
bool parseJson(std::string_view text, Json& out, std::string* error = nullptr);
// The value of text known to be JSON (literals in code and tests); a
// discarded value when it is not.
Json jsonOf(std::string_view text);
// Compact text; with indent >= 0, one member per line. Bad UTF-8 is replaced.
std::string dumpJson(const Json& value, int indent = -1);
