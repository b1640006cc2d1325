#pragma once
// Run-time descriptions of classes: their fields and operations by name.
// Templates, scenes, buttons, delayed calls, tweens and the console all reach
// a component through its class's one description, built from its `describe`
// (see describe.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Component;
class TypeOps;
struct ClassInfo;
struct OpCall;  // the arguments and the result of one call (invoke.h)

// A member pointer (data or function), copied as bytes so that one plain
// function per type can use it.
struct MemberBytes {
    alignas(std::max_align_t) unsigned char bytes[32] = {};
};

struct FieldInfo {
    std::string name;
    const TypeOps* ops = nullptr;
    // The field's address in an instance: a Component* for component classes,
    // the record itself for records; ignored for static fields.
    void* (*locate)(void* self, const MemberBytes& member) = nullptr;
    MemberBytes member;
    bool isStatic = false;

    void* address(void* self) const { return locate(self, member); }
};

struct OpInfo {
    std::string name;
    int arity = 0;
    bool isStatic = false;
    std::vector<const TypeOps*> argOps;
    const TypeOps* resultOps = nullptr;  // null for operations without a result
    void (*invoke)(const OpInfo& op, void* self, OpCall& call) = nullptr;
    MemberBytes target;
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;  // the nearest described base class, if any
    bool isComponent = false;
    bool isAbstract = false;
    Component* (*create)() = nullptr;  // concrete components only
    // Reads and writes a field of type "pointer to this class" as a Component*.
    Component* (*readRef)(const void* field) = nullptr;
    void (*writeRef)(void* field, Component* value) = nullptr;
    // The live static instance, if the class names one.
    Component* (*readInstance)(const void* staticField) = nullptr;
    const void* instanceField = nullptr;
    // Fields and operations, the base class's first.
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    Component* instance() const { return readInstance ? readInstance(instanceField) : nullptr; }
    bool derivesFrom(const ClassInfo& other) const;
    const FieldInfo* findField(std::string_view n) const;
    const OpInfo* findOp(std::string_view n) const;
    // The fields that can hold references to objects or components.
    const std::vector<const FieldInfo*>& referenceFields() const;

private:
    friend class ClassBuilder;
    // Positions in fields and ops, sorted by name.
    std::vector<uint32_t> mFieldOrder, mOpOrder;
    mutable std::vector<const FieldInfo*> mRefFields;
    mutable bool mRefFieldsKnown = false;
};

// Every component class, by name.
class ClassRegistry {
public:
    static bool add(const ClassInfo& info);
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();
};

// Clears every registered reference, in live components and static fields,
// to what is marked destroyed.
void forgetDestroyedReferences(const std::vector<Component*>& live);
// Calls an operation without arguments by name (delayed calls, completion
// calls); false with the reason in `error`.
bool callOperationNoArgs(Component* c, std::string_view op, std::string& error);
