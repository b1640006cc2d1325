#pragma once
// A JSON value in a failed check prints as its text; GoogleTest would
// otherwise print it as a container, element by element. Every test sees it
// (the tests' precompiled header includes it), so each value prints one way.
#include <nlohmann/json.hpp>
#include <ostream>

namespace nlohmann {
inline void PrintTo(const ordered_json& value, std::ostream* os) { *os << value.dump(); }
}  // namespace nlohmann
