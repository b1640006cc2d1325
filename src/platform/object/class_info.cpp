#include "platform/object/class_info.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/type_ops.h"

bool ClassInfo::derivesFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

const FieldInfo* ClassInfo::findField(std::string_view n) const {
    auto it = mFieldIndex.find(std::string(n));
    return it == mFieldIndex.end() ? nullptr : &fields[it->second];
}

const OpInfo* ClassInfo::findOp(std::string_view n) const {
    auto it = mOpIndex.find(std::string(n));
    return it == mOpIndex.end() ? nullptr : &ops[it->second];
}

const std::vector<const FieldInfo*>& ClassInfo::referenceFields() const {
    if (!mRefFieldsKnown) {
        for (const FieldInfo& f : fields)
            if (f.ops->holdsReferences()) mRefFields.push_back(&f);
        mRefFieldsKnown = true;
    }
    return mRefFields;
}

void ClassBuilder::inherit(const ClassInfo& base) {
    mInfo.fields = base.fields;
    mInfo.ops = base.ops;
    mInfo.mFieldIndex = base.mFieldIndex;
    mInfo.mOpIndex = base.mOpIndex;
    mInfo.readInstance = base.readInstance;
    mInfo.instanceField = base.instanceField;
}

void ClassBuilder::addField(FieldInfo field) {
    auto [it, added] = mInfo.mFieldIndex.emplace(field.name, mInfo.fields.size());
    if (added) mInfo.fields.push_back(std::move(field));
    else mInfo.fields[it->second] = std::move(field);
}

void ClassBuilder::addOp(OpInfo op) {
    auto [it, added] = mInfo.mOpIndex.emplace(op.name, mInfo.ops.size());
    if (added) mInfo.ops.push_back(std::move(op));
    else mInfo.ops[it->second] = std::move(op);
}

void ClassBuilder::setInstance(Component* (*read)(const void*), const void* staticField) {
    mInfo.readInstance = read;
    mInfo.instanceField = staticField;
}

namespace describe_detail {

bool readArguments(const OpInfo& op, const std::vector<Json>& args, void* const* slots, OpResult& out) {
    if (args.size() != op.argOps.size()) {
        out = {false, nullptr,
               op.name + " takes " + std::to_string(op.argOps.size()) + " argument(s), got " + std::to_string(args.size())};
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        std::string e;
        if (!op.argOps[i]->fromJson(slots[i], args[i], nullptr, e)) {
            out = {false, nullptr, "argument " + std::to_string(i + 1) + ": " + e};
            return false;
        }
    }
    return true;
}

void writeResult(const OpInfo& op, const void* value, OpResult& out) { out = {true, op.resultOps->toJson(value, 0), ""}; }

void* staticAddress(void*, const MemberBytes& member) { return memberOf<void*>(member); }

}  // namespace describe_detail

namespace {
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> classes;
    return classes;
}
}  // namespace

bool ClassRegistry::add(const ClassInfo& info) {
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
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return f;
    *ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json componentToJson(Component* c) {
    if (!c) return nullptr;
    const ClassInfo& info = c->classInfo();
    Json out = Json::object();
    for (const FieldInfo& f : info.fields) out[f.name] = f.ops->toJson(f.address(c), 1);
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
    for (Component* c : live) {
        if (c->isDestroyed()) continue;
        for (const FieldInfo* f : c->classInfo().referenceFields())
            if (!f->isStatic) f->ops->forgetDestroyed(f->address(c));
    }
    for (const ClassInfo* info : ClassRegistry::all())
        for (const FieldInfo* f : info->referenceFields())
            if (f->isStatic) f->ops->forgetDestroyed(f->address(nullptr));
}

OpResult callOperation(Component* c, std::string_view op, const std::vector<Json>& args) {
    if (!c) return {false, nullptr, "no component"};
    const ClassInfo& info = c->classInfo();
    const OpInfo* o = info.findOp(op);
    if (!o) return {false, nullptr, info.name + " has no operation " + std::string(op)};
    OpResult out;
    o->invoke(*o, c, args, out);
    if (!out.ok && static_cast<int>(args.size()) != o->arity) out.error = info.name + "." + out.error;
    return out;
}

OpResult callStaticOperation(const ClassInfo& info, const OpInfo& op, const std::vector<Json>& args) {
    OpResult out;
    op.invoke(op, nullptr, args, out);
    if (!out.ok && static_cast<int>(args.size()) != op.arity) out.error = info.name + "." + out.error;
    return out;
}
