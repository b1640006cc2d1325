#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/object/world_service.h"

// The settings store: integers and strings by key, kept in one JSON file.
// Changes stay in memory until save(); nothing is written on destruction.
// Not thread-safe: use it from the main thread.
class Store : public WorldService {
public:
    // The store of the current world (the engine opens it at start).
    static Store& main() { return currentService<Store>(); }

    // Loads the file at `path` and remembers it for save(), dropping any
    // values held before. A missing file gives an empty store. A corrupt or
    // unreadable file is moved aside to "<path>.corrupt-<N>" and the store
    // starts empty; returns false in that case only.
    bool open(const std::string& path);

    // Reads return the default when the key is missing or holds the other type.
    int getInt(const std::string& key, int defaultValue) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file atomically and durably, creating its folder if needed.
    // On failure logs the reason, keeps the values and the dirty flag, and
    // returns false.
    bool save();

    // True when there are changes since the last open() or successful save().
    bool isDirty() const { return mDirty; }
    const std::string& path() const { return mPath; }

private:
    using Value = std::variant<int, std::string>;

    // Fills mValues from the file's bytes; false with `problem` if unusable.
    bool load(const std::string& bytes, std::string& problem);
    void set(const std::string& key, Value value);

    std::map<std::string, Value> mValues;
    std::string mPath;
    bool mDirty = false;
};
