#pragma once
// Reading, writing, printing and walking field values by their description:
// what templates, scenes, the console and the engine's reference clean-up use.
// Values are JSON; include <nlohmann/json.hpp> to make or read one.

#include <functional>
#include <string>
#include <string_view>

#include "platform/json.h"

class Component;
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
    // The object an object reference points at, for object references only.
    virtual GameObject* referencedObject(void* value) const {
        (void)value;
        return nullptr;
    }
};
