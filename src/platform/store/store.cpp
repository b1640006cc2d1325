#include "platform/store/store.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

namespace {

constexpr const char* kSaveNotice =
    "Your progress cannot be saved right now. The game goes on and tries again at the next save.";
constexpr const char* kRefusedNotice = "Your progress cannot be saved this time: the game runs on defaults.";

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

// What a value that is neither an int nor a string is, for the log.
std::string kindOf(const Json& value) {
    if (value.is_number_integer()) return "an integer out of range";
    if (value.is_number_float()) {
        // Integers beyond 64 bits arrive as floating point.
        const double d = value.get<double>();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) > INT_MAX) return "an integer out of range";
        return "a fractional number";
    }
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "a list";
    return "an object";
}

}  // namespace

Store::Opened Store::open(const std::string& path) {
    mPath = path;
    mTarget = storefile::resolveLinks(path);
    mValues.clear();
    mReported.clear();
    mDirty = false;
    mCanSave = true;
    mLastSaveError.clear();

    if (const int n = storefile::removeStaleTemporaries(mTarget))
        Log::line("store: removed " + std::to_string(n) + " temporary file(s) an interrupted save left beside " + mTarget);

    std::string bytes;
    std::string problem;
    switch (storefile::readWholeFile(mTarget, bytes, problem)) {
        case storefile::ReadResult::Missing: return Opened::Missing;
        case storefile::ReadResult::NotAFile:
            refuse(path + " is no settings file (" + problem + "); nothing there is touched");
            return Opened::Refused;
        case storefile::ReadResult::Failed: break;
        case storefile::ReadResult::Ok:
            if (read(bytes, problem)) return Opened::Read;
            break;
    }

    // Keep the bad bytes for a bug report, and start over with defaults.
    std::string backup;
    std::string moveError;
    if (storefile::moveAside(mTarget, backup, moveError)) {
        Log::line("store: " + path + " is unusable (" + problem + "); moved it to " + backup + " and starting empty");
        return Opened::SetAside;
    }
    // What cannot be kept aside must not be overwritten either.
    refuse(path + " is unusable (" + problem + ") and could not be moved aside (" + moveError + ")");
    return Opened::Refused;
}

void Store::refuse(const std::string& why) {
    mValues.clear();
    mCanSave = false;
    Log::line("store: " + why + "; running on defaults without saving");
    if (!mNoticeGiven) mNotice = kRefusedNotice;
    mNoticeGiven = true;
}

bool Store::read(const std::string& bytes, std::string& problem) {
    mValues.clear();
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
        if (value.is_string()) mValues[key] = value.get<std::string>();
        else if (value.is_number_integer() && fitsInt(value)) mValues[key] = value.get<int>();
        else mValues[key] = Unusable{dumpJson(value), kindOf(value)};
    }
    return true;
}

void Store::reportWrongType(const std::string& key, const Value& held, const std::string& wanted,
                            const std::string& defaultText) const {
    if (!mReported.insert(key).second) return;
    std::string value, kind;
    if (const int* i = std::get_if<int>(&held)) value = std::to_string(*i), kind = "an integer";
    else if (const std::string* s = std::get_if<std::string>(&held)) value = dumpJson(Json(*s)), kind = "a string";
    else value = std::get<Unusable>(held).json, kind = std::get<Unusable>(held).kind;
    Log::line("store: key \"" + key + "\" holds " + value + " (" + kind + "), not " + wanted + "; using " +
              defaultText);
}

int Store::getInt(const std::string& key, int defaultValue) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    reportWrongType(key, it->second, "an integer", std::to_string(defaultValue));
    return defaultValue;
}

void Store::setInt(const std::string& key, int value) { set(key, value); }

std::string Store::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    reportWrongType(key, it->second, "a string", dumpJson(Json(defaultValue)));
    return defaultValue;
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

std::string Store::takeNotice() { return std::exchange(mNotice, std::string()); }

bool Store::save() {
    if (mPath.empty()) {
        Log::line("store: cannot save, no file was opened");
        return false;
    }
    if (!mCanSave) return false;
    Json doc = Json::object();
    for (const auto& [key, value] : mValues) {
        if (const int* i = std::get_if<int>(&value)) doc[key] = *i;
        else if (const std::string* s = std::get_if<std::string>(&value)) doc[key] = *s;
        else doc[key] = jsonOf(std::get<Unusable>(value).json);
    }
    // Keys go out sorted, as the map holds them. Invalid UTF-8 cannot be written
    // as JSON, so such bytes are saved as U+FFFD rather than failing the whole save.
    const std::string text = dumpJson(doc, 2) + "\n";

    std::string error;
    if (!storefile::writeFileAtomically(mTarget, text, error)) {
        if (error != mLastSaveError) Log::line("store: could not save " + mPath + ": " + error + "; trying again later");
        mLastSaveError = error;
        if (!mNoticeGiven) mNotice = kSaveNotice;
        mNoticeGiven = true;
        return false;
    }
    mLastSaveError.clear();
    mDirty = false;
    return true;
}

void Store::set(const std::string& key, Value value) {
    auto it = mValues.find(key);
    if (it != mValues.end() && it->second == value) return;
    mValues[key] = std::move(value);
    mReported.erase(key);
    mDirty = true;
}
