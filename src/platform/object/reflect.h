#pragma once
// Run-time descriptions of component classes: their fields and operations by
// name. Templates, scenes, buttons, delayed calls, tweens and the console all
// reach a component through its class's one description.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using Json = nlohmann::ordered_json;

class Component;
class GameObject;
struct ClassInfo;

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

struct FieldInfo {
    std::string name;
    const TypeOps* ops = nullptr;
    std::function<void*(void* self)> address;  // self is ignored for static fields
    bool isStatic = false;
};

struct OpResult {
    bool ok = true;
    Json value;  // null for operations without a result
    std::string error;
};

struct OpInfo {
    std::string name;
    int arity = 0;
    bool isStatic = false;
    std::function<OpResult(void* self, const std::vector<Json>& args)> call;
};

struct ClassInfo {
    std::string name;
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::function<void*(Component*)> self;                // component -> pointer to its class
    std::function<Component*()> instance;                 // the live static instance, if any
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* findField(std::string_view n) const;
    const OpInfo* findOp(std::string_view n) const;
    // The fields that can hold references to objects or components.
    const std::vector<const FieldInfo*>& referenceFields() const;

private:
    friend class ClassRegistry;
    mutable std::unordered_map<std::string, size_t> fieldIndex, opIndex;
    mutable std::vector<const FieldInfo*> refFields;
    mutable bool refFieldsKnown = false;
    void buildIndex() const;
};

// Every component class, by name.
class ClassRegistry {
public:
    static bool add(const ClassInfo& info);
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();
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
