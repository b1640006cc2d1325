/*
 * Turns a dotted path into the thing it names. The first part picks a class, the second a field,
 * and each further part steps into the value reached so far. The result is a component, a computed
 * fact or a slot, and PathTarget::toJson prints whichever it is.
 */
#include "platform/console/object_path.h"

#include <vector>

#include "platform/object/component.h"
#include "platform/object/invoke.h"
#include "platform/object/world.h"

namespace {
// Empty parts are kept: "A..b" gives "A", "" and "b". Even an empty string yields one part, so the
// caller can rely on parts[0].
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}
}  // namespace

Component* liveComponent(const ClassInfo& info) {
    // A destroyed static instance is passed over, and the world is searched instead.
    if (Component* c = info.instance(); c && !c->isDestroyed()) return c;
    return World::current().findComponent(info);
}

// On false the error text says which part failed. The target is not cleared first, so pass a fresh
// PathTarget for each path.
bool resolveObjectPath(const std::string& path, PathTarget& out, std::string& error) {
    const std::vector<std::string> parts = split(path, '.');
    const ClassInfo* info = ClassRegistry::find(parts[0]);
    if (!info || !info->isComponent) {
        error = "unknown class " + parts[0];
        return false;
    }
    if (parts.size() == 1) {
        out.component = liveComponent(*info);
        if (!out.component) error = "no live " + info->name;
        return out.component != nullptr;
    }
    auto facts = [&](GameObject* go, const std::string& key) {
        const Json all = objectFacts(go);
        // An unknown key is not an error here: the caller goes on to look for an ordinary field
        // whose name starts with an underscore.
        if (key.empty() || key[0] != '_' || !all.contains(key)) return false;
        out.computed = true;
        out.value = all[key];
        return true;
    };
    if (parts.size() == 2 && parts[1][0] == '_') {
        Component* c = liveComponent(*info);
        if (!c) {
            error = "no live " + info->name;
            return false;
        }
        if (facts(c->gameObject(), parts[1])) return true;
    }
    const FieldInfo* f = info->findField(parts[1]);
    if (!f) {
        error = info->name + " has no field " + parts[1];
        return false;
    }
    // A static field needs no live component, so its address is taken with a null object.
    void* self = nullptr;
    if (!f->isStatic) {
        Component* c = liveComponent(*info);
        if (!c) {
            error = "no live " + info->name;
            return false;
        }
        self = c;
    }
    TypeOps::Slot slot{f->ops, f->address(self)};
    std::string walked = parts[0] + "." + parts[1];
    // For GameLevel.arrItem.0.mBlood the loop starts at "0" and then takes "mBlood". If that last
    // step fails, the error reads "GameLevel.arrItem.0 has no mBlood".
    for (size_t i = 2; i < parts.size(); ++i) {
        // Facts of the object behind a reference (to a component or an object) that ends the path.
        if (i + 1 == parts.size() && parts[i][0] == '_') {
            GameObject* go = slot.ops->referencedObject(slot.ptr);
            // When the slot refers to a component, the object that owns it is used.
            if (Component* c = slot.ops->referencedComponent(slot.ptr)) go = c->gameObject();
            if (go && facts(go, parts[i])) return true;
        }
        TypeOps::Slot next;
        if (!slot.ops->child(slot.ptr, parts[i], next)) {
            error = walked + " has no " + parts[i];
            return false;
        }
        slot = next;
        walked += "." + parts[i];
    }
    out.slot = slot;
    return true;
}

Json PathTarget::toJson() const {
    if (computed) return value;
    if (component) return componentToJson(component);
    return slot.ops->toJson(slot.ptr, 0);
}

// The error text is dropped, so a path that fails and a value that is null look alike to the
// caller.
Json readPath(const std::string& path) {
    PathTarget t;
    std::string error;
    if (!resolveObjectPath(path, t, error)) return nullptr;
    return t.toJson();
}
