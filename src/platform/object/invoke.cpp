/*
 * Runs described operations on JSON arguments and turns components and floats into JSON. The
 * arguments travel in an OpCall, the operation's invoke function reports through its result, and
 * the callers here hand that result back. A fresh result already means success with a null value,
 * which suits operations that return nothing.
 */
#include "platform/object/invoke.h"

#include <cmath>
#include <cstdlib>

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/type_ops.h"
#include "platform/std_compat.h"

namespace describe_detail {

bool readArguments(const OpInfo& op, OpCall& call, void* const* slots) {
    const std::vector<Json>& args = call.args;
    if (args.size() != op.argOps.size()) {
        call.result = {false, nullptr,
                       op.name + " takes " + std::to_string(op.argOps.size()) + " argument(s), got " +
                           std::to_string(args.size())};
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        std::string e;
        // Conversion stops at the first bad argument, by which time the slots before it are
        // already written. The reported position counts from 1.
        if (!op.argOps[i]->fromJson(slots[i], args[i], nullptr, e)) {
            call.result = {false, nullptr, "argument " + std::to_string(i + 1) + ": " + e};
            return false;
        }
    }
    return true;
}

void writeResult(const OpInfo& op, OpCall& call, const void* value) {
    call.result = {true, op.resultOps->toJson(value, 0), ""};
}

void* staticAddress(void*, const MemberBytes& member) { return memberOf<void*>(member); }

}  // namespace describe_detail

Json floatJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    // Widening 0.1f straight to double would print 0.10000000149011612; going through its shortest
    // text gives the double 0.1. One byte of buf is kept back for the terminator.
    char* end = compat::shortestFloat(buf, buf + sizeof buf - 1, f);
    if (!end) return f;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

Json componentToJson(Component* c) {
    if (!c) return nullptr;
    const ClassInfo& info = c->classInfo();
    Json out = Json::object();
    for (const FieldInfo& f : info.fields) out[f.name] = f.ops->toJson(f.address(c), 1);
    // Merged last, so a field that shares a name with one of these facts is overwritten by the
    // fact.
    out.update(objectFacts(c->gameObject()));
    return out;
}

Json objectFacts(GameObject* go) {
    Json out = Json::object();
    out["_name"] = go->name;
    out["_active"] = go->activeInHierarchy();
    const Vec3 w = go->rect().worldPosition();
    const Vec2 a = go->rect().anchoredPosition;
    out["_world"] = {floatJson(w.x), floatJson(w.y)};
    out["_anchored"] = {floatJson(a.x), floatJson(a.y)};
    return out;
}

OpResult callOperation(Component* c, std::string_view op, const std::vector<Json>& args) {
    if (!c) return {false, nullptr, "no component"};
    const ClassInfo& info = c->classInfo();
    const OpInfo* o = info.findOp(op);
    if (!o) return {false, nullptr, info.name + " has no operation " + std::string(op)};
    OpCall call{args, {}};
    o->invoke(*o, c, call);
    // The message for a wrong count starts with the operation's name, so the prefix makes it read
    // like "Door.open takes 1 argument(s), got 2".
    if (!call.result.ok && static_cast<int>(args.size()) != o->arity) call.result.error = info.name + "." + call.result.error;
    return call.result;
}

bool callOperationNoArgs(Component* c, std::string_view op, std::string& error) {
    const OpResult r = callOperation(c, op, std::vector<Json>{});
    if (!r.ok) error = r.error;
    return r.ok;
}

OpResult callStaticOperation(const ClassInfo& info, const OpInfo& op, const std::vector<Json>& args) {
    OpCall call{args, {}};
    op.invoke(op, nullptr, call);
    if (!call.result.ok && static_cast<int>(args.size()) != op.arity) call.result.error = info.name + "." + call.result.error;
    return call.result;
}
