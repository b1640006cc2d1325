#include "platform/store/store.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

namespace {

std::string describeUnparsable(const std::string& bytes) {
    if (bytes.empty()) return "the file is empty";
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; }))
        return "the file is all zero (NUL) bytes";
    if (bytes.find('\0') != std::string::npos) return "the file contains zero (NUL) bytes";
    return "the file is not valid JSON";
}

bool fitsInt(const Json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT_MAX;
    const auto v = value.get<std::int64_t>();
    return v >= INT_MIN && v <= INT_MAX;
}

}  // namespace

bool Store::open(const std::string& path) {
    mPath = path;
    mValues.clear();
    mDirty = false;

    std::string bytes;
    std::string problem;
    switch (storefile::readWholeFile(path, bytes, problem)) {
        case storefile::ReadResult::Missing: return true;
        case storefile::ReadResult::Failed: break;
        case storefile::ReadResult::Ok:
            if (load(bytes, problem)) return true;
            mValues.clear();
            break;
    }

    // Keep the bad bytes for a bug report, and start over with defaults.
    std::string backup;
    std::string moveError;
    if (storefile::moveAside(path, backup, moveError)) {
        Log::line("store: " + path + " is unusable (" + problem + "); moved it to " + backup +
                  " and starting empty");
    } else {
        Log::line("store: " + path + " is unusable (" + problem + "); could not move it aside (" +
                  moveError + "); starting empty");
    }
    return false;
}

bool Store::load(const std::string& bytes, std::string& problem) {
    // The parser stops at a zero byte, so a zero-filled tail after valid JSON
    // would pass; a zero byte is never valid in JSON text anyway.
    const bool hasZero = bytes.find('\0') != std::string::npos;
    Json doc;
    if (hasZero || !parseJson(bytes, doc)) {
        problem = describeUnparsable(bytes);
        return false;
    }
    if (!doc.is_object()) {
        problem = std::string("the top level is a JSON ") + doc.type_name() + ", not an object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            mValues[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            if (fitsInt(value)) {
                mValues[key] = value.get<int>();
            } else {
                Log::line("store: " + mPath + ": skipped key \"" + key + "\", " + dumpJson(value) +
                          " is out of integer range");
            }
        } else {
            const std::string kind = value.is_number() ? "fractional number" : value.type_name();
            problem = "key \"" + key + "\" holds a " + kind + ", not an integer or string";
            return false;
        }
    }
    return true;
}

int Store::getInt(const std::string& key, int defaultValue) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void Store::setInt(const std::string& key, int value) { set(key, value); }

std::string Store::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void Store::setString(const std::string& key, const std::string& value) { set(key, value); }

bool Store::hasKey(const std::string& key) const { return mValues.count(key) != 0; }

void Store::deleteKey(const std::string& key) {
    if (mValues.erase(key) != 0) mDirty = true;
}

void Store::deleteAll() {
    if (!mValues.empty()) mDirty = true;
    mValues.clear();
}

bool Store::save() {
    if (mPath.empty()) {
        Log::line("store: cannot save, no file was opened");
        return false;
    }
    Json doc = Json::object();
    for (const auto& [key, value] : mValues) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Keys go out sorted, as the map holds them. Invalid UTF-8 cannot be written
    // as JSON, so such bytes are saved as U+FFFD rather than failing the whole save.
    const std::string text = dumpJson(doc, 2) + "\n";

    std::string error;
    if (!storefile::writeFileAtomically(mPath, text, error)) {
        Log::line("store: could not save " + mPath + ": " + error);
        return false;
    }
    mDirty = false;
    return true;
}

void Store::set(const std::string& key, Value value) {
    auto it = mValues.find(key);
    if (it != mValues.end() && it->second == value) return;
    mValues[key] = std::move(value);
    mDirty = true;
}
