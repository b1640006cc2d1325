#pragma once
#include <memory>
#include <string>

#include "platform/json.h"

class GameObject;
class TypeOps;
struct ClassInfo;

// An object template loaded by resource path ("P/OI3", "GL12",
// "tile/GridTile0"), kept with its bases already merged in.
class Prefab {
public:
    Prefab() = default;
    explicit operator bool() const { return mData != nullptr; }
    const std::string& path() const;
    const Json& data() const { return *mData->json; }
    long useCount() const { return mData.use_count(); }
    // Whether the root object holds a component of the class (or of one derived from it).
    bool holds(const ClassInfo& cls) const;

    static const TypeOps& typeOps();

private:
    friend class Resources;
    struct Data {
        std::string path;
        std::shared_ptr<const Json> json;
    };
    std::shared_ptr<const Data> mData;
};

class Resources {
public:
    // "templates/<path>.json" with its bases merged in; an empty Prefab and a
    // log line when it does not exist or does not read.
    static Prefab load(const std::string& path);
    // Clones a template under a parent (nullptr: a root), keeping its local layout.
    static GameObject* instantiate(const Prefab& prefab, GameObject* parent);
    // Forgets templates and pictures nothing refers to any more.
    static void unloadUnusedAssets();
    static size_t cachedTemplates();

    // Merges bases ("base": "path") into a node and its children, recursively.
    static bool expandBases(Json& node, const std::string& source, std::string& error, int depth = 0);
    // Marks a node built from a base template: its references are written from it.
    static constexpr const char* kScopeKey = "_template";
    // Lays a derived node over its base: rect keys and component fields
    // override one by one, children and lists of named items (animations)
    // refine by name, anything else replaces.
    static void mergeNode(Json& into, const Json& over);
};
