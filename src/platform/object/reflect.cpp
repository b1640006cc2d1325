/*
 * Answers lookups on class descriptions and uses them to print components, call operations and
 * clear references. The registry holds plain pointers, so a registered ClassInfo must outlive its
 * use there. Name indexes and reference lists are built on first demand inside const methods. A
 * component pointer goes through info.self before a field address or an operation receives it.
 */
#include "platform/object/reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

void ClassInfo::buildIndex() const {
    // Entries added after a lookup change the sizes and cause a rebuild. When a name occurs twice,
    // the later entry wins.
    if (fieldIndex.size() == fields.size() && opIndex.size() == ops.size()) return;
    fieldIndex.clear();
    opIndex.clear();
    for (size_t i = 0; i < fields.size(); ++i) fieldIndex[fields[i].name] = i;
    for (size_t i = 0; i < ops.size(); ++i) opIndex[ops[i].name] = i;
}

const FieldInfo* ClassInfo::findField(std::string_view n) const {
    buildIndex();
    auto it = fieldIndex.find(std::string(n));
    return it == fieldIndex.end() ? nullptr : &fields[it->second];
}

const OpInfo* ClassInfo::findOp(std::string_view n) const {
    buildIndex();
    auto it = opIndex.find(std::string(n));
    return it == opIndex.end() ? nullptr : &ops[it->second];
}

const std::vector<const FieldInfo*>& ClassInfo::referenceFields() const {
    // Built once and not refreshed, with pointers into fields, so fields must be complete before
    // the first call.
    if (!refFieldsKnown) {
        for (const FieldInfo& f : fields)
            if (f.ops->holdsReferences()) refFields.push_back(&f);
        refFieldsKnown = true;
    }
    return refFields;
}

namespace {
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    // Created on first use, so static initialisers in other source files can register classes in
    // any order. std::less<> lets find take a string_view without building a string.
    static std::map<std::string, const ClassInfo*, std::less<>> classes;
    return classes;
}
}  // namespace

bool ClassRegistry::add(const ClassInfo& info) {
    // A later class with the same name replaces the earlier one.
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

Json floatJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    // The shortest text for 0.3f is 0.3, which reads back as the double 0.3 and not as
    // 0.30000001192092896.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return f;
    *ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json componentToJson(Component* c) {
    if (!c) return nullptr;
    const ClassInfo& info = c->classInfo();
    Json out = Json::object();
    void* self = info.self(c);
    for (const FieldInfo& f : info.fields) out[f.name] = f.ops->toJson(f.address(self), 1);
    GameObject* go = c->gameObject();
    out["_name"] = go->name;
    out["_active"] = go->activeInHierarchy();
    const Vec3 w = go->rect().worldPosition();
    const Vec2 a = go->rect().anchoredPosition;
    out["_world"] = {floatJson(w.x), floatJson(w.y)};
    out["_anchored"] = {floatJson(a.x), floatJson(a.y)};
    return out;
}

void forgetDestroyedReferences(const std::vector<Component*>& live) {
    // Has to run after objects are marked destroyed and before they are freed, while the marks can
    // still be read.
    for (Component* c : live) {
        if (c->isDestroyed()) continue;
        const ClassInfo& info = c->classInfo();
        const auto& refs = info.referenceFields();
        if (refs.empty()) continue;
        void* self = info.self(c);
        for (const FieldInfo* f : refs)
            if (!f->isStatic) f->ops->forgetDestroyed(f->address(self));
    }
    // Static fields belong to no component, so they are reached through the registry, even for
    // classes without a live instance.
    for (const ClassInfo* info : ClassRegistry::all())
        for (const FieldInfo* f : info->referenceFields())
            if (f->isStatic) f->ops->forgetDestroyed(f->address(nullptr));
}

OpResult callOperation(Component* c, std::string_view op, const std::vector<Json>& args) {
    if (!c) return {false, nullptr, "no component"};
    const ClassInfo& info = c->classInfo();
    const OpInfo* o = info.findOp(op);
    if (!o) return {false, nullptr, info.name + " has no operation " + std::string(op)};
    // Checked before the call, so the operation runs only with the number of arguments it
    // declares.
    if (static_cast<int>(args.size()) != o->arity)
        return {false, nullptr,
                info.name + "." + o->name + " takes " + std::to_string(o->arity) + " argument(s), got " +
                    std::to_string(args.size())};
    return o->call(info.self(c), args);
}
