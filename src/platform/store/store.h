#pragma once
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/object/world_service.h"
#include "platform/store/store_file.h"

// The settings store: integers and strings by key, kept in one JSON file.
// Changes stay in memory until save(); nothing is written on destruction.
// One running game owns a store file at a time: open() takes a lock beside
// it ("<file>.lock", on the file the links lead to) and holds it until the
// store is opened again or goes. Not thread-safe: use it from the main thread.
class Store : public WorldService {
public:
    // The store of the current world (the engine opens it at start).
    static Store& main() { return currentService<Store>(); }

    enum class Opened {
        Read,       // the file was read (a key of the wrong type falls back on its own)
        Missing,    // no file yet: empty, saving creates it
        SetAside,   // the file was one of ours gone bad: kept as "<path>.corrupt-<N>", starting empty
        InUse,      // another game holds the lock: the file was read, but nothing is ever saved
        NotAStore,  // a folder, a device or a file of other content: left as it is,
                    // nothing is created beside it, and nothing is saved
        Refused,    // a bad store that could not be read or kept aside: runs on defaults, never saved
    };

    // Loads the file at `path` (through symbolic links) and remembers it for
    // save(), dropping any values held before. Temporary files an interrupted
    // save left beside it are removed. Only a file that could be a store of
    // ours gone bad (see storefile::couldBeOurs) is ever moved aside.
    Opened open(const std::string& path);
    // Fills the store from a file's bytes, as open does; false with the reason
    // when they are no store at all (values read before that stay dropped).
    bool read(const std::string& bytes, std::string& problem);

    // Reads return the default when the key is missing; a value of the other
    // type (or one the file held that is neither) also gives the default,
    // with a log line naming the key, the value and the default, once per key.
    int getInt(const std::string& key, int defaultValue) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file atomically and durably, creating its folder if needed.
    // On failure keeps the values and the dirty flag, logs the reason once per
    // cause, leaves a notice for the player the first time, and returns false;
    // the next save tries again.
    bool save();

    // True when there are changes since the last open() or successful save().
    bool isDirty() const { return mDirty; }
    // False after open() refused the file or found it in use: nothing will be written.
    bool canSave() const { return mCanSave; }
    // True after open() found another running game holding the store.
    bool isInUseElsewhere() const { return mInUseElsewhere; }
    const std::string& path() const { return mPath; }
    // The oldest thing the player should be told about the store (each
    // cause once); empty when nothing is left to tell.
    std::string takeNotice();

private:
    // A value the file held that is neither an integer nor a string, kept as
    // its JSON text so that saving writes it back unchanged.
    struct Unusable {
        std::string json;
        std::string kind;  // "a fractional number", "an integer out of range", ...
        bool operator==(const Unusable&) const = default;
    };
    using Value = std::variant<int, std::string, Unusable>;

    // What open() finds at the path, before and again after taking the lock.
    enum class Found { Nothing, Store, Damaged, Foreign, Unreadable };

    void set(const std::string& key, Value value);
    void reportWrongType(const std::string& key, const Value& held, const std::string& wanted,
                         const std::string& defaultText) const;
    Found inspect(std::string& problem);
    Opened openInUse();
    Opened setAside(const std::string& problem);
    Opened leaveAlone(const std::string& problem);
    void refuse(const std::string& why);
    bool lockForSaving();
    void tell(const std::string& notice);

    std::map<std::string, Value> mValues;
    std::string mPath;
    std::string mTarget;  // mPath with its links followed: where saves go
    storefile::FileLock mLock;
    bool mDirty = false;
    bool mCanSave = true;
    bool mInUseElsewhere = false;
    std::string mLastSaveError;
    std::vector<std::string> mNotices;     // waiting to be told, oldest first
    std::set<std::string> mNoticesGiven;  // each is told once per run
    mutable std::set<std::string> mReported;  // keys whose wrong type was logged
};
