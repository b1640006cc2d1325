/*
 * Turns template files into shared, read-only JSON trees and builds objects from them. A load
 * looks in the cache first; on a miss it reads the file, folds in its chain of "base" templates
 * and keeps the result, so later loads of that path share one tree. Instantiating passes the tree
 * to an ObjectBuilder. The cache itself holds one reference to each template, and unloading relies
 * on that count to tell which ones nobody else holds.
 */
#include "platform/scene/prefab.h"

#include <algorithm>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object/class_info.h"
#include "platform/object/field_types.h"
#include "platform/render/sprite.h"
#include "platform/scene/object_builder.h"

namespace {
struct Cache {
    std::map<std::string, Prefab> templates;
    // Missing paths are said once each: callers may ask for one every frame.
    std::set<std::string> reportedMissing;
    int generation = -1;
};

// Templates read from another assets folder do not stand in for this one's.
Cache& cache() {
    // The generation is compared on every access, so a change of assets folder empties the cache
    // at its next use. Prefabs already handed out keep their data through their own shared
    // pointer.
    static Cache c;
    if (c.generation != Assets::generation()) {
        c.templates.clear();
        c.reportedMissing.clear();
        c.generation = Assets::generation();
    }
    return c;
}

// Counts steps along "base", not nesting of children: a file may have 16 bases in a row, and the
// 17th is refused, which also ends a cycle.
constexpr int kMaxBaseDepth = 16;

// A list whose items are all objects with a string "name" (animations, say).
bool isNamedList(const Json& list) {
    // An empty list does not count as named, so a derived template can clear a base's list by
    // giving an empty one.
    if (!list.is_array() || list.empty()) return false;
    for (const Json& item : list)
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) return false;
    return true;
}

// An item of the same name takes the derived item's keys; new names are
// appended; base items not mentioned keep their place.
void mergeNamedList(Json& into, const Json& over) {
    for (const Json& item : over) {
        auto same = std::find_if(into.begin(), into.end(),
                                 [&](const Json& mine) { return mine.at("name") == item.at("name"); });
        // Base items a, b refined by b, c give a, b, c, with b holding the keys of both. The
        // update is shallow: a nested value under the same key is replaced whole.
        if (same != into.end()) same->update(item);
        else into.push_back(item);
    }
}

// A derived component's fields over the base's: named lists refine, the rest replace.
void mergeFields(Json& into, const Json& over) {
    for (auto f = over.begin(); f != over.end(); ++f) {
        // A field the base lacks is created as null here, which is no named list, so the derived
        // value is simply assigned.
        Json& target = into[f.key()];
        if (isNamedList(target) && isNamedList(*f)) mergeNamedList(target, *f);
        else target = *f;
    }
}
}  // namespace

const std::string& Prefab::path() const {
    static const std::string none;
    return mData ? mData->path : none;
}

bool Prefab::holds(const ClassInfo& cls) const {
    // data() dereferences mData, so the null test has to come first.
    if (!mData || !data().is_object() || !data().contains("components")) return false;
    const Json& components = data()["components"];
    if (!components.is_object()) return false;
    for (auto c = components.begin(); c != components.end(); ++c) {
        // Component names the registry does not know are passed over rather than ending the
        // search.
        const ClassInfo* info = ClassRegistry::find(c.key());
        if (info && c->is_object() && info->derivesFrom(cls)) return true;
    }
    return false;
}

const TypeOps& Prefab::typeOps() {
    return field_types::assetOpsOf<Prefab>("template", [](const std::string& path, Prefab& out) {
        out = Resources::load(path);
        return static_cast<bool>(out);
    });
}

void Resources::mergeNode(Json& into, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        if (key == "base") continue;
        if ((key == "components" || key == "rect") && it->is_object() && (!into.contains(key) || into[key].is_object())) {
            // Starting from an empty object, instead of copying the derived one whole, lets null
            // components be dropped even when the base has no components: {"A": null, "B": {}}
            // leaves only B.
            if (!into.contains(key)) into[key] = Json::object();
            for (auto c = it->begin(); c != it->end(); ++c) {
                // "Component": null drops the base's component.
                if (key == "components" && c->is_null()) {
                    into[key].erase(c.key());
                    continue;
                }
                Json& target = into[key][c.key()];
                if (key == "components" && target.is_object() && c->is_object()) mergeFields(target, *c);
                else target = *c;
            }
        } else if (key == "children" && it->is_array() && into.contains(key) && into[key].is_array()) {
            // A child of the same name refines the base's child; others are added.
            for (const Json& child : *it) {
                // With several base children of the same name, the last one is refined. The
                // pointer is looked up afresh for each child, since push_back may move the
                // elements.
                Json* match = nullptr;
                if (child.is_object() && child.contains("name") && child["name"].is_string())
                    for (Json& mine : into[key])
                        if (mine.is_object() && mine.contains("name") && mine["name"] == child["name"]) match = &mine;
                if (match) mergeNode(*match, child);
                else into[key].push_back(child);
            }
        } else {
            into[key] = *it;
        }
    }
}

// Works in place and stops at the first failure with the error set; the node may then be partly
// expanded, so callers discard it.
bool Resources::expandBases(Json& node, const std::string& source, std::string& error, int depth) {
    if (!node.is_object()) {
        error = source + ": an object must be a JSON object";
        return false;
    }
    if (depth > kMaxBaseDepth) {
        error = source + ": templates extend each other too deeply (a cycle?)";
        return false;
    }
    if (node.contains("base")) {
        if (!node["base"].is_string()) {
            error = source + ": \"base\" must be a template path";
            return false;
        }
        const std::string basePath = node["base"].get<std::string>();
        if (!Assets::isInside(basePath)) {
            error = source + ": \"base\" " + basePath + " leads outside the templates folder";
            return false;
        }
        Json base;
        if (!Assets::readJson("templates/" + basePath + ".json", base, error)) return false;
        // The base is completed before the node is laid over it, so the nearest template's values
        // win over those further down the chain.
        if (!expandBases(base, "templates/" + basePath + ".json", error, depth + 1)) return false;
        mergeNode(base, node);
        base.erase("base");
        // Written after the merge to replace the mark left by a deeper base: if A extends B and B
        // extends C, A ends up marked with B.
        base[kScopeKey] = basePath;
        node = std::move(base);
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            error = source + ": \"children\" must be a list";
            return false;
        }
        // Done after the merge so that children the node added get their own bases resolved too.
        // Depth is passed on unchanged because nesting is not extending.
        for (Json& child : node["children"])
            if (!expandBases(child, source, error, depth)) return false;
    }
    return true;
}

Prefab Resources::load(const std::string& path) {
    auto it = cache().templates.find(path);
    if (it != cache().templates.end()) return it->second;
    const std::string file = "templates/" + path + ".json";
    if (!Assets::isInside(path) || !Assets::exists(file)) {
        if (cache().reportedMissing.insert(path).second) Log::line("no template \"" + path + "\"");
        return {};
    }
    Json json;
    std::string error;
    // A file that fails here is not cached, so each later load reads it and logs the error again.
    if (!Assets::readJson(file, json, error) || !expandBases(json, file, error)) {
        Log::line(error);
        return {};
    }
    Prefab p;
    p.mData = std::make_shared<Prefab::Data>(Prefab::Data{path, std::make_shared<const Json>(std::move(json))});
    cache().templates[path] = p;
    return p;
}

GameObject* Resources::instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        Log::line("cannot clone an empty template");
        return nullptr;
    }
    ObjectBuilder builder("templates/" + prefab.path() + ".json");
    return builder.buildOne(prefab.data(), parent);
}

void Resources::unloadUnusedAssets() {
    // A count of 1 is the cache's own reference; any Prefab held elsewhere raises it and keeps the
    // entry.
    std::erase_if(cache().templates, [](const auto& entry) { return entry.second.useCount() <= 1; });
    Sprite::unloadUnused();
}

size_t Resources::cachedTemplates() { return cache().templates.size(); }
