#include "platform/store/store.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

namespace {

constexpr const char* kSaveNotice =
    "Your progress cannot be saved right now. The game goes on and tries again at the next save.";
constexpr const char* kRefusedNotice = "Your progress cannot be saved this time: the game runs on defaults.";
constexpr const char* kInUseNotice =
    "Swatter is already running on this progress in another window. Nothing you do here is saved.";

// A folder as the player knows it, the home folder written as "~".
std::string shownFolder(const std::string& folder) {
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable ? homeVariable : "";
    if (home.empty() || home == "/" || folder.compare(0, home.size(), home) != 0) return folder;
    if (folder.size() > home.size() && folder[home.size()] != '/') return folder;
    return "~" + folder.substr(home.size());
}

// Name and folder apart: the dialog breaks lines at spaces only, and a whole
// path is too long for one line.
std::string setAsideNotice(const std::string& backup) {
    return "Your saved progress could not be read, so the game starts afresh. The old file is kept as " +
           storefile::nameOf(backup) + " in " + shownFolder(storefile::parentOf(backup)) + ".";
}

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
    mLock.release();
    mPath = path;
    mTarget = storefile::resolveLinks(path);
    mValues.clear();
    mReported.clear();
    mDirty = false;
    mCanSave = true;
    mInUseElsewhere = false;
    mLastSaveError.clear();

    // Look before locking: nothing is created beside what is no store of ours.
    std::string problem;
    Found found = inspect(problem);
    if (found != Found::Foreign) {
        std::string error;
        switch (mLock.take(storefile::lockFileOf(mTarget), error)) {
            case storefile::FileLock::Result::Busy: return openInUse();
            case storefile::FileLock::Result::Failed: Log::line("store: " + error + "; saving tries again"); break;
            case storefile::FileLock::Result::Held:
                // Only the holder clears temporaries: another game's could be a save under way.
                if (const int n = storefile::removeStaleTemporaries(mTarget))
                    Log::line("store: removed " + std::to_string(n) +
                              " temporary file(s) an interrupted save left beside " + mTarget);
                // The file may have changed between the look and the lock.
                found = inspect(problem);
                break;
        }
    }
    switch (found) {
        case Found::Nothing: return Opened::Missing;
        case Found::Store: return Opened::Read;
        case Found::Damaged: return setAside(problem);
        case Found::Foreign: return leaveAlone(problem);
        case Found::Unreadable: break;
    }
    refuse(path + " cannot be read (" + problem + "); it is left as it is");
    return Opened::Refused;
}

Store::Found Store::inspect(std::string& problem) {
    mValues.clear();
    std::string bytes;
    switch (storefile::readWholeFile(mTarget, bytes, problem)) {
        case storefile::ReadResult::Missing: return Found::Nothing;
        case storefile::ReadResult::NotAFile:
        case storefile::ReadResult::TooLarge: return Found::Foreign;
        case storefile::ReadResult::Failed: return Found::Unreadable;
        case storefile::ReadResult::Ok: break;
    }
    if (read(bytes, problem)) return Found::Store;
    return storefile::couldBeOurs(bytes) ? Found::Damaged : Found::Foreign;
}

Store::Opened Store::openInUse() {
    // What the holder saves is its own: the values read stay, but nothing is
    // written, removed or moved aside here.
    mCanSave = false;
    mInUseElsewhere = true;
    Log::line("store: " + mPath + " is in use by another running game (it holds " + storefile::lockFileOf(mTarget) +
              "); reading it, running without saving");
    tell(kInUseNotice);
    return Opened::InUse;
}

Store::Opened Store::setAside(const std::string& problem) {
    // Keep the bad bytes for a bug report, and start over with defaults.
    std::string backup;
    std::string moveError;
    if (storefile::moveAside(mTarget, backup, moveError)) {
        Log::line("store: " + mPath + " is unusable (" + problem + "); moved it to " + backup + " and starting empty");
        tell(setAsideNotice(backup));
        return Opened::SetAside;
    }
    // What cannot be kept aside must not be overwritten either.
    refuse(mPath + " is unusable (" + problem + ") and could not be moved aside (" + moveError + ")");
    return Opened::Refused;
}

Store::Opened Store::leaveAlone(const std::string& problem) {
    mLock.release();
    mValues.clear();
    mCanSave = false;
    Log::line("store: " + mPath + " is no settings file of this game (" + problem +
              "); it is left as it is and nothing is saved there");
    tell(kRefusedNotice);
    return Opened::NotAStore;
}

void Store::refuse(const std::string& why) {
    mValues.clear();
    mCanSave = false;
    Log::line("store: " + why + "; running on defaults without saving");
    tell(kRefusedNotice);
}

void Store::tell(const std::string& notice) {
    if (mNoticesGiven.insert(notice).second) mNotices.push_back(notice);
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

std::string Store::takeNotice() {
    if (mNotices.empty()) return {};
    std::string oldest = std::move(mNotices.front());
    mNotices.erase(mNotices.begin());
    return oldest;
}

bool Store::lockForSaving() {
    if (mLock.held()) return true;
    // The lock could not be made at open (its folder was missing or in the way); try again.
    std::string error;
    switch (mLock.take(storefile::lockFileOf(mTarget), error)) {
        case storefile::FileLock::Result::Held: return true;
        case storefile::FileLock::Result::Busy:
            // Another game came first: it owns the file from now on.
            mCanSave = false;
            mInUseElsewhere = true;
            Log::line("store: another running game has taken " + mPath + "; running without saving");
            tell(kInUseNotice);
            return false;
        case storefile::FileLock::Result::Failed: break;
    }
    if (error != mLastSaveError) Log::line("store: could not save " + mPath + ": " + error + "; trying again later");
    mLastSaveError = error;
    tell(kSaveNotice);
    return false;
}

bool Store::save() {
    if (mPath.empty()) {
        Log::line("store: cannot save, no file was opened");
        return false;
    }
    if (!mCanSave || !lockForSaving()) return false;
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
        tell(kSaveNotice);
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
