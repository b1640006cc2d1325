#pragma once
#include <nlohmann/json_fwd.hpp>

// The JSON value of scenes, templates, the store and the console, keeping the
// order of object keys as written. Include <nlohmann/json.hpp> to use one.
using Json = nlohmann::ordered_json;
