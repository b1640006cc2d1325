#pragma once
// Reading, writing, printing and walking field values by their description:
// what templates, scenes, the console and the engine's reference clean-up use.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/class_info.h"

class GameObject;

// Collects object references met while reading a data file; they are resolved
// once the whole tree of the file exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // `assign` returns false when the object lacks the component the field wants.
    virtual void defer(const std::string& path, std::function<bool(GameObject*)> assign) = 0;
};

// Reads, writes and walks values of one C++ type.
class TypeOps {
public:
    virtual ~TypeOps() = default;
    // depth 0 prints a referenced component in full; deeper ones print its object's name.
    virtual Json toJson(const void* value, int depth) const = 0;
    // On failure returns false with a reason in `error`; the value may be partly written.
    virtual bool fromJson(void* value, const Json& json, RefResolver* refs, std::string& error) const = 0;
    // A value inside this one by list index, map key or field name.
    struct Slot {
        const TypeOps* ops = nullptr;
        void* ptr = nullptr;
    };
    virtual bool child(void* value, std::string_view key, Slot& out) const {
        (void)value, (void)key, (void)out;
        return false;
    }
    virtual std::string typeName() const = 0;
    // Clears references (also inside lists, maps and records) to objects and
    // components marked destroyed, so none dangles once they are freed.
    virtual void forgetDestroyed(void* value) const { (void)value; }
    // Whether values of this type can hold references at all.
    virtual bool holdsReferences() const { return false; }
    // The component a reference value points at, for references only.
    virtual Component* referencedComponent(void* value) const {
        (void)value;
        return nullptr;
    }
};

struct OpResult {
    bool ok = true;
    Json value;  // null for operations without a result
    std::string error;
};

// Asset handles (pictures, sounds, templates) are written and printed as
// their path under the assets folder; a path that leaves the folder is refused.
template <class Handle>
class AssetPathOps final : public TypeOps {
public:
    using Load = bool (*)(const std::string& path, Handle& out);
    AssetPathOps(const char* kind, Load load) : mKind(kind), mLoad(load) {}
    Json toJson(const void* v, int) const override {
        const Handle& h = *static_cast<const Handle*>(v);
        return h ? Json(h.path()) : Json(nullptr);
    }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        Handle& h = *static_cast<Handle*>(v);
        if (j.is_null()) {
            h = Handle();
            return true;
        }
        if (!j.is_string()) {
            e = std::string("expected the path of a ") + mKind;
            return false;
        }
        const std::string path = j.get<std::string>();
        if (path.find("..") != std::string::npos || !mLoad(path, h)) {
            e = std::string("no ") + mKind + " " + path;
            return false;
        }
        return true;
    }
    std::string typeName() const override { return mKind; }

private:
    const char* mKind;
    Load mLoad;
};

// A float as the shortest decimal that reads back as it: 0.1f prints 0.1.
Json floatJson(float f);

// Prints a component as an object of its fields plus its object's
// _name, _active, _world [x, y] and _anchored [x, y].
Json componentToJson(Component* c);
// Clears every registered reference, in live components and static fields,
// to what is marked destroyed.
void forgetDestroyedReferences(const std::vector<Component*>& live);
// Calls an operation of a component by name; errors name the class and operation.
OpResult callOperation(Component* c, std::string_view op, const std::vector<Json>& args);
// Calls a static operation (no instance) with arguments.
OpResult callStaticOperation(const ClassInfo& info, const OpInfo& op, const std::vector<Json>& args);
