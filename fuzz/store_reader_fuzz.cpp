// The settings store reading a file's bytes, then used as the game uses it.
#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/json.h"
#include "platform/store/store.h"
#include "platform/store/store_file.h"

namespace {

// Keys the game keeps, so values of the wrong type are met on the real names too.
const char* const kGameKeys[] = {"sc", "slv", "sth", "sic", "ssb", "agc0", "silv2", "pbd", "pbf", ""};

void useKey(Store& store, const std::string& key, const Json* held) {
    const int number = store.getInt(key, -7);
    const std::string word = store.getString(key, "default");
    fuzz::check(store.hasKey(key) == (held != nullptr), "hasKey agrees with the file");
    if (held && held->is_string()) fuzz::check(word == held->get<std::string>(), "a string reads back as written");
    if (held && held->is_number_integer() && !held->is_number_unsigned()) {
        const auto v = held->get<std::int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) fuzz::check(number == v, "an int reads back as written");
    }
    if (!held || !held->is_number_integer()) fuzz::check(number == -7, "no int here gives the default");

    store.setInt(key, number == INT_MAX ? INT_MIN : number + 1);
    fuzz::check(store.isDirty(), "a changed int marks the store dirty");
    fuzz::check(store.getInt(key, 0) == (number == INT_MAX ? INT_MIN : number + 1), "an int set reads back");
    store.setString(key, word + "+");
    fuzz::check(store.getString(key, "") == word + "+", "a string set reads back");
    fuzz::check(store.getInt(key, 5) == 5, "a string is no int");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    const std::string bytes = fuzz::text(data, size);
    Store store;  // never opened: nothing can be saved
    std::string problem;
    const bool read = store.read(bytes, problem);
    fuzz::check(read || !problem.empty(), "a refusal says why");
    fuzz::check(!store.isDirty(), "reading leaves nothing to save");

    Json doc;
    const bool isObject = parseJson(bytes, doc) && doc.is_object() && bytes.find('\0') == std::string::npos;
    fuzz::check(read == isObject, "read takes exactly the JSON objects");
    // A store cut short by a crash must count as one of ours gone bad (kept
    // aside, not refused), and so must every store that reads.
    if (isObject) {
        fuzz::check(storefile::couldBeOurs(bytes), "a store that reads could be ours");
        const size_t cut = std::max(bytes.size() / 2, bytes.find('{') + 1);
        fuzz::check(storefile::couldBeOurs(bytes.substr(0, cut)), "a store cut short could be ours");
    }
    if (isObject)
        for (const auto& [key, value] : doc.items()) useKey(store, key, &value);
    for (const char* key : kGameKeys)
        if (!isObject || !doc.contains(key)) useKey(store, key, nullptr);

    store.deleteKey("sc");
    fuzz::check(!store.hasKey("sc"), "a deleted key is gone");
    store.deleteAll();
    fuzz::check(!store.hasKey("slv"), "nothing is left after deleteAll");
    fuzz::check(!store.save(), "a store without a file does not save");
    fuzz::quietLogs();
    return 0;
}
