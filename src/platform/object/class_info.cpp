/*
 * Builds class descriptions, looks up their members by name, and uses them to clear references to
 * destroyed objects. A builder first copies the base's members, then adds or replaces the class's
 * own; the finished description is entered in a registry by name. Each member list keeps its
 * declared order, while a second list of positions, sorted by name, serves binary search.
 */
#include "platform/object/class_info.h"

#include <algorithm>
#include <map>

#include "platform/object/component.h"
#include "platform/object/describe.h"
#include "platform/object/type_ops.h"

bool ClassInfo::derivesFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

namespace {
// The entry named n in a list kept in name order through `order`, or null.
template <class T>
const T* findNamed(const std::vector<T>& list, const std::vector<uint32_t>& order, std::string_view n) {
    auto it = std::lower_bound(order.begin(), order.end(), n, [&](uint32_t i, std::string_view v) { return list[i].name < v; });
    return it != order.end() && list[*it].name == n ? &list[*it] : nullptr;
}

// Adds an entry, or replaces the one of the same name, keeping `order` sorted.
template <class T>
void addNamed(std::vector<T>& list, std::vector<uint32_t>& order, T entry) {
    // Declaring "b" and then "a" leaves the list as b, a and the order as 1, 0.
    auto it = std::lower_bound(order.begin(), order.end(), entry.name,
                               [&](uint32_t i, const std::string& v) { return list[i].name < v; });
    if (it != order.end() && list[*it].name == entry.name) {
        // The replacement has the same name and takes the old slot, so the order stays valid and
        // an overridden member keeps its base's place.
        list[*it] = std::move(entry);
        return;
    }
    // The size before the push is the position the new entry will get, so this comes before
    // push_back.
    order.insert(it, static_cast<uint32_t>(list.size()));
    list.push_back(std::move(entry));
}
}  // namespace

const FieldInfo* ClassInfo::findField(std::string_view n) const { return findNamed(fields, mFieldOrder, n); }

const OpInfo* ClassInfo::findOp(std::string_view n) const { return findNamed(ops, mOpOrder, n); }

const std::vector<const FieldInfo*>& ClassInfo::referenceFields() const {
    // Gathered on first use and kept as pointers into fields, so no field may be added after the
    // first call.
    if (!mRefFieldsKnown) {
        for (const FieldInfo& f : fields)
            if (f.ops->holdsReferences()) mRefFields.push_back(&f);
        mRefFieldsKnown = true;
    }
    return mRefFields;
}

void ClassBuilder::inherit(const ClassInfo& base) {
    // Overwrites whatever the lists held, so it must run before the class's own members are added.
    // The orders are copied too, as they index these very lists.
    mInfo.fields = base.fields;
    mInfo.ops = base.ops;
    mInfo.mFieldOrder = base.mFieldOrder;
    mInfo.mOpOrder = base.mOpOrder;
    // A subclass that names no instance of its own answers with its base's.
    mInfo.readInstance = base.readInstance;
    mInfo.instanceField = base.instanceField;
}

void ClassBuilder::addField(const char* name, const TypeOps& ops, FieldLocate locate, const MemberBytes& member,
                            bool isStatic) {
    FieldInfo f;
    f.name = name;
    f.ops = &ops;
    f.locate = locate;
    f.member = member;
    f.isStatic = isStatic;
    addNamed(mInfo.fields, mInfo.mFieldOrder, std::move(f));
}

void ClassBuilder::addOp(const char* name, bool isStatic, const TypeOps* const* argOps, int arity,
                         const TypeOps* resultOps, OpInvoke invoke, const MemberBytes& target) {
    OpInfo op;
    op.name = name;
    op.arity = arity;
    op.isStatic = isStatic;
    // Copied because the caller's array lives only for the duration of the call.
    op.argOps.assign(argOps, argOps + arity);
    op.resultOps = resultOps;
    op.invoke = invoke;
    op.target = target;
    addNamed(mInfo.ops, mInfo.mOpOrder, std::move(op));
}

void ClassBuilder::setInstance(Component* (*read)(const void*), const void* staticField) {
    mInfo.readInstance = read;
    mInfo.instanceField = staticField;
}


namespace {
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    // Made on first use, because classes register from static initialisers in other source files,
    // whose order is not fixed.
    static std::map<std::string, const ClassInfo*, std::less<>> classes;
    return classes;
}
}  // namespace

bool ClassRegistry::add(const ClassInfo& info) {
    // Keeps only the address, so the description must outlive the registry's use; a later class of
    // the same name takes the entry over.
    registry()[info.name] = &info;
    return true;
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : registry()) out.push_back(info);
    return out;
}

void forgetDestroyedReferences(const std::vector<Component*>& live) {
    for (Component* c : live) {
        if (c->isDestroyed()) continue;
        // Static fields are left to the pass below, which needs no instance.
        for (const FieldInfo* f : c->classInfo().referenceFields())
            if (!f->isStatic) f->ops->forgetDestroyed(f->address(c));
    }
    // Classes register before main, so the static ones are gathered once.
    static const std::vector<const FieldInfo*> statics = [] {
        // A subclass's list includes the static fields it inherited, so the same address can
        // appear more than once.
        std::vector<const FieldInfo*> out;
        for (const ClassInfo* info : ClassRegistry::all())
            for (const FieldInfo* f : info->referenceFields())
                if (f->isStatic) out.push_back(f);
        return out;
    }();
    for (const FieldInfo* f : statics) f->ops->forgetDestroyed(f->address(nullptr));
}
