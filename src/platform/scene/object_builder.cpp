/*
 * Builds game objects from JSON in two passes. buildMany expands each node's bases, then buildNode
 * creates the object, writes its rect and component fields and recurses into its children.
 * References met on the way are queued through defer, and resolveAll looks them up once the whole
 * batch of nodes exists, so one may name an object further down. Only then are the trees
 * activated. A fault is logged and counted, and building goes on with the next piece.
 */
#include "platform/scene/object_builder.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/object/class_info.h"
#include "platform/object/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/object/world.h"
#include "platform/object/rect_transform.h"

namespace {
// A node's name, or the default when it has none that is text.
std::string nameOf(const Json& node, const char* fallback = "Object") {
    // The const operator[] needs a key that exists, so contains is asked first.
    if (node.is_object() && node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    return fallback;
}
}  // namespace

ObjectBuilder::ObjectBuilder(std::string source) : mSource(std::move(source)) {}

void ObjectBuilder::error(const std::string& where, const std::string& what) {
    ++mErrors;
    Log::line(mSource + ": " + where + ": " + what);
}

GameObject* ObjectBuilder::buildOne(const Json& node, GameObject* parent) {
    // buildMany walks the elements of its argument, so the node is wrapped in a list of one.
    auto built = buildMany(Json::array({node}), parent);
    return built.empty() ? nullptr : built.front();
}

std::vector<GameObject*> ObjectBuilder::buildMany(const Json& nodes, GameObject* parent) {
    World& world = parent ? *parent->world() : World::current();
    {
        // The batch covers both building and resolving, and closes before activateTree runs below.
        World::Batch batch(world);
        for (const Json& node : nodes) {
            // Faults are checked for as the node is read; a JSON library error
            // that slips past them still ends as a logged fault, not an abort.
            try {
                // Bases are expanded in place, so this works on a copy and leaves the caller's
                // JSON as it was.
                Json expanded = node;
                std::string err;
                if (!Resources::expandBases(expanded, mSource, err)) {
                    error(nameOf(node, "?"), err);
                    continue;
                }
                mRoots.push_back(buildNode(expanded, parent, nameOf(expanded)));
            } catch (const Json::exception& e) {
                error(nameOf(node, "?"), std::string("malformed: ") + e.what());
            }
        }
        resolveAll();
    }
    for (GameObject* go : mRoots) world.activateTree(go);
    return mRoots;
}

// One bad field does not stop the others: good ones are written, and the faults are joined with ";
// " into one message. So false means some field failed, not that nothing changed. refs may be
// null, as applyRect passes it.
bool ObjectBuilder::applyFields(Component* c, const Json& fields, RefResolver* refs, std::string& err) {
    const ClassInfo& info = c->classInfo();
    if (!fields.is_object()) {
        err = info.name + ": fields must be a JSON object";
        return false;
    }
    bool ok = true;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::string e;
        // Taken before the field lookup, so "enabled" works on a component whose class lists no
        // such field.
        if (it.key() == "enabled") {
            if (it->is_boolean()) c->setEnabled(it->get<bool>());
            else e = "must be true or false";
        } else if (const FieldInfo* f = info.findField(it.key())) {
            f->ops->fromJson(f->address(c), *it, refs, e);
        } else {
            e = "no such field";
        }
        if (!e.empty()) {
            if (!err.empty()) err += "; ";
            err += info.name + "." + it.key() + ": " + e;
            ok = false;
        }
    }
    return ok;
}

// Translates the short names into the full ones, then writes them through applyFields, which also
// reports unknown keys.
bool ObjectBuilder::applyRect(GameObject* go, const Json& rect, std::string& err) {
    if (!rect.is_object()) {
        err = "rect must be a JSON object";
        return false;
    }
    // Short names for hand-written data, beside the full field names.
    Json fields = Json::object();
    for (auto it = rect.begin(); it != rect.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = *it;
        if (k == "pos") fields["anchoredPosition"] = v;
        else if (k == "size") fields["sizeDelta"] = v;
        else if (k == "anchor") fields["anchorMin"] = fields["anchorMax"] = v;
        else if (k == "rotation") fields["localEulerAngles"] = Json::array({0, 0, v});
        else if (k == "scale") {
            // A scale of 2 becomes [2, 2, 1] and [2, 3] becomes [2, 3, 1]; any other form is
            // passed on unchanged.
            if (v.is_number()) fields["localScale"] = Json::array({v, v, 1});
            else if (v.is_array() && v.size() == 2) fields["localScale"] = Json::array({v[0], v[1], 1});
            else fields["localScale"] = v;
        } else if (k == "stretch") {
            if (v == true) {
                fields["anchorMin"] = Json::array({0, 0});
                fields["anchorMax"] = Json::array({1, 1});
                // A size given beside stretch is kept; without one the offset is zeroed, so the
                // rect matches its parent's.
                if (!rect.contains("size")) fields["sizeDelta"] = Json::array({0, 0});
            }
        } else fields[k] = v;
    }
    return applyFields(&go->rect(), fields, nullptr, err);
}

GameObject* ObjectBuilder::buildNode(const Json& node, GameObject* parent, const std::string& path) {
    World& world = parent ? *parent->world() : World::current();
    GameObject* go = world.createObject(nameOf(node), parent);
    // A node of the wrong type still yields an object, under the default name.
    if (!node.is_object()) {
        error(path, "an object must be a JSON object");
        return go;
    }
    if (node.contains("name") && !node["name"].is_string()) error(path, "name must be text");
    // A template's references are written from its own root.
    GameObject* const outerScope = mScope;
    // A new scope starts at a node without a parent, at one carrying the scope key, and at the
    // first node built under an existing parent, when no scope is set yet.
    if (!parent || node.contains(Resources::kScopeKey) || !outerScope) mScope = go;
    // defer copies mCurrent, mScope and mCurrentPath into each reference, so they must be set
    // before any field is applied.
    mCurrent = go;
    mCurrentPath = path;
    if (node.contains("tag")) {
        if (node["tag"].is_string()) go->tag = node["tag"].get<std::string>();
        else error(path, "tag must be a string");
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean()) go->setActive(node["active"].get<bool>());
        else error(path, "active must be true or false");
    }
    if (node.contains("rect")) {
        std::string e;
        if (!applyRect(go, node["rect"], e)) error(path, e);
    }
    if (node.contains("components")) {
        const Json& comps = node["components"];
        if (!comps.is_object()) error(path, "components must be an object keyed by class name");
        else
            for (auto it = comps.begin(); it != comps.end(); ++it) {
                const ClassInfo* info = ClassRegistry::find(it.key());
                if (!info || !info->isComponent) {
                    error(path, "unknown component " + it.key());
                    continue;
                }
                // An object's own rect is filled in rather than a second one added.
                Component* c = info->name == "RectTransform" ? &go->rect() : go->addComponent(*info);
                if (!c) continue;
                mCurrent = go;
                mCurrentPath = path;
                std::string e;
                if (!applyFields(c, *it, this, e)) error(path, e);
            }
    }
    // Children come after the components because the recursion moves mCurrent on to them. The path
    // grows with each level: "Close" under "Panel" is reported as "Panel/Close".
    if (node.contains("children")) {
        if (!node["children"].is_array()) error(path, "children must be a list");
        else
            for (const Json& child : node["children"]) buildNode(child, go, path + "/" + nameOf(child));
    }
    // Restored so that the siblings that follow resolve from the enclosing scope again.
    mScope = outerScope;
    return go;
}

void ObjectBuilder::defer(const std::string& path, std::function<bool(GameObject*)> assign) {
    mPending.push_back({path, std::move(assign), mCurrent, mScope, mCurrentPath});
}

namespace {
// Depth first, starting with the root itself: of several objects with the same name, the first one
// met wins.
GameObject* findBelow(GameObject* root, const std::string& name) {
    if (root->name == name) return root;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (GameObject* hit = findBelow(root->child(i), name)) return hit;
    return nullptr;
}
}  // namespace

// Goes from the nearest meaning to the widest: the holder, its scope, then the roots. Null when
// nothing matches.
GameObject* ObjectBuilder::resolve(const std::string& path, GameObject* holder, GameObject* scope) const {
    if (path == ".") return holder;
    const bool single = path.find('/') == std::string::npos;
    if (scope) {
        if (GameObject* hit = scope->findPath(path)) return hit;
        if (single)
            if (GameObject* hit = findBelow(scope, path)) return hit;
    }
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    // For "Panel/Close", first is "Panel" and "Close" is looked up below that root. The first root
    // of that name settles the answer, even when the rest of the path is not found there.
    for (GameObject* r : mRoots)
        if (r->name == first) return slash == std::string::npos ? r : r->findPath(path.substr(slash + 1));
    for (GameObject* r : mRoots)
        if (GameObject* hit = r->findPath(path)) return hit;
    if (!single) return nullptr;
    for (GameObject* r : mRoots)
        if (GameObject* hit = findBelow(r, path)) return hit;
    return nullptr;
}

// assign returns false when the object was found but does not fit the field, which is reported
// apart from a missing object. The queue is emptied so that no reference is assigned twice.
void ObjectBuilder::resolveAll() {
    for (Pending& p : mPending) {
        GameObject* target = resolve(p.path, p.holder, p.scope);
        if (!target) error(p.where, "no object \"" + p.path + "\" for a reference");
        else if (!p.assign(target)) error(p.where, "object \"" + p.path + "\" lacks the component a reference needs");
    }
    mPending.clear();
}
