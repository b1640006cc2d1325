/*
 * Converts field values to and from JSON and walks into them by key, through untyped pointers
 * whose real type each TypeOps subclass knows. Scalar ops do the converting; lists, maps and
 * records hold other ops and recurse through them, raising depth as they print. References read
 * with a RefResolver are deferred to it; without one they are looked up at once in the current
 * World. The field_types functions at the end hand out shared instances that last for the run,
 * which lets composite ops keep plain references to their element ops.
 */
#include "platform/object/type_ops.h"

#include <atomic>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <memory>

#include "platform/assets.h"
#include "platform/object/field_types.h"
#include "platform/object/game_object.h"
#include "platform/object/invoke.h"
#include "platform/object/world.h"

namespace {

// The whole key must be a decimal integer: "12" and "-3" parse, while "12x" stops early at the x,
// and "+3" or a number beyond long long fails. Callers check their own range afterwards.
bool parseIndex(std::string_view key, long long& out) {
    if (key.empty()) return false;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), out);
    return ec == std::errc() && ptr == key.data() + key.size();
}

std::string kindOf(const Json& j) { return j.type_name(); }

// A JSON number as a float; numbers a float cannot hold are refused, not made infinite.
bool readFloat(const Json& j, float& out, std::string& e) {
    if (!j.is_number()) {
        e = "expected a number, got " + kindOf(j);
        return false;
    }
    const double d = j.get<double>();
    // 1e39 is a finite double but above FLT_MAX, about 3.4e38, so it is refused here. `out` is
    // written only after the check, so a refused number leaves it alone.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        e = dumpJson(j) + " is out of the range of a float";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// An object marked destroyed prints as null like an empty reference, even before the flush that
// frees it.
Json refName(const GameObject* go) {
    if (!go || go->isDestroyed()) return nullptr;
    return go->name;
}

class BoolOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return *static_cast<const bool*>(v); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        if (j.is_boolean()) {
            *static_cast<bool*>(v) = j.get<bool>();
            return true;
        }
        // Any non-zero integer reads as true, not just 1, but 1.0 is held as a float and is
        // refused.
        if (j.is_number_integer()) {  // 0 and 1 read as flags, as hand-written data often has them
            *static_cast<bool*>(v) = j.get<long long>() != 0;
            return true;
        }
        e = "expected true or false, got " + kindOf(j);
        return false;
    }
    std::string typeName() const override { return "bool"; }
};

class IntOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return *static_cast<const int*>(v); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        // Unsigned first: 18446744073709551615 read as a signed number would be -1.
        if (j.is_number_unsigned()) {
            if (j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) {
                e = dumpJson(j) + " is out of the range of an integer";
                return false;
            }
            *static_cast<int*>(v) = static_cast<int>(j.get<unsigned long long>());
            return true;
        }
        if (j.is_number_integer()) {
            const long long x = j.get<long long>();
            if (x < INT_MIN || x > INT_MAX) {
                e = dumpJson(j) + " is out of the range of an integer";
                return false;
            }
            *static_cast<int*>(v) = static_cast<int>(x);
            return true;
        }
        // Whole floats are accepted: 3.0 becomes 3, while 2.5 fails the floor test and 1e10 the
        // range test. Both then reach the error below, which prints the number itself rather than
        // its kind.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) {
                *static_cast<int*>(v) = static_cast<int>(d);
                return true;
            }
        }
        e = "expected an integer, got " + (j.is_number() ? dumpJson(j) : kindOf(j));
        return false;
    }
    std::string typeName() const override { return "int"; }
};

class FloatOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return floatJson(*static_cast<const float*>(v)); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        return readFloat(j, *static_cast<float*>(v), e);
    }
    std::string typeName() const override { return "float"; }
};

class StringOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return *static_cast<const std::string*>(v); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        if (!j.is_string()) {
            e = "expected a string, got " + kindOf(j);
            return false;
        }
        *static_cast<std::string*>(v) = j.get<std::string>();
        return true;
    }
    std::string typeName() const override { return "string"; }
};

class JsonOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return *static_cast<const Json*>(v); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string&) const override {
        *static_cast<Json*>(v) = j;
        return true;
    }
    std::string typeName() const override { return "JSON"; }
};

// Vec2, Vec3 and Color are arrays of 2, 3 and 4 floats.
class FloatArrayOps final : public TypeOps {
public:
    explicit FloatArrayOps(int n) : mCount(n) {}
    Json toJson(const void* v, int) const override {
        const float* f = static_cast<const float*>(v);
        Json out = Json::array();
        for (int i = 0; i < mCount; ++i) out.push_back(floatJson(f[i]));
        return out;
    }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        if (!j.is_array() || static_cast<int>(j.size()) != mCount) {
            e = "expected a list of " + std::to_string(mCount) + " numbers";
            return false;
        }
        float* out = static_cast<float*>(v);
        // Elements are written as they are read: for a Vec3, [1, 2, "x"] sets the first two and
        // then fails.
        for (int i = 0; i < mCount; ++i)
            if (!readFloat(j[i], out[i], e)) return false;
        return true;
    }
    std::string typeName() const override { return "[" + std::to_string(mCount) + " floats]"; }

private:
    int mCount;
};

// Works on any element type through two parts: mList counts, resizes and locates the elements, and
// mItem converts each one. Neither is owned, so both must outlive this object.
class ListOps final : public TypeOps {
public:
    ListOps(const TypeOps& element, const field_types::ListAccess& access) : mItem(element), mList(access) {}
    Json toJson(const void* v, int depth) const override {
        Json out = Json::array();
        void* list = const_cast<void*>(v);
        // The raised depth makes a component reference inside the list print as its object's name,
        // not in full.
        for (size_t i = 0, n = mList.size(v); i < n; ++i) out.push_back(mItem.toJson(mList.at(list, i), depth + 1));
        return out;
    }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        if (!j.is_array()) {
            e = "expected a list";
            return false;
        }
        // Sized before any item is read, because a deferred reference keeps the address of its
        // slot, and growing the list afterwards could move it. The old length is lost even if
        // reading then fails.
        mList.resize(v, j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!mItem.fromJson(mList.at(v, i), j[i], refs, e)) {
                // Each list or record level puts its position in front, so a bad third number in a
                // record's field "speeds" reads "speeds: item 2: expected a number, got string".
                e = "item " + std::to_string(i) + ": " + e;
                return false;
            }
        return true;
    }
    void forgetDestroyed(void* v) const override {
        for (size_t i = 0, n = mList.size(v); i < n; ++i) mItem.forgetDestroyed(mList.at(v, i));
    }
    bool holdsReferences() const override { return mItem.holdsReferences(); }
    bool child(void* v, std::string_view key, Slot& out) const override {
        long long i = 0;
        // parseIndex accepts negative numbers, so both ends are checked before the cast to size_t.
        if (!parseIndex(key, i) || i < 0 || i >= static_cast<long long>(mList.size(v))) return false;
        out = {&mItem, mList.at(v, static_cast<size_t>(i))};
        return true;
    }
    std::string typeName() const override { return "list of " + mItem.typeName(); }

private:
    const TypeOps& mItem;
    const field_types::ListAccess& mList;
};

class IntMapOps final : public TypeOps {
public:
    IntMapOps(const TypeOps& value, const field_types::IntMapAccess& access) : mItem(value), mMap(access) {}
    Json toJson(const void* v, int depth) const override {
        // The forEach callback captures nothing and gets its state through a void pointer, so the
        // item ops, the depth and the growing result travel in this struct.
        struct Context {
            const TypeOps& item;
            int depth;
            Json out = Json::object();
        } context{mItem, depth};
        mMap.forEach(
            v,
            [](void* c, int key, const void* value) {
                auto& ctx = *static_cast<Context*>(c);
                ctx.out[std::to_string(key)] = ctx.item.toJson(value, ctx.depth + 1);
            },
            &context);
        return context.out;
    }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        if (!j.is_object()) {
            e = "expected an object keyed by integers";
            return false;
        }
        // Replaces rather than merges: entries missing from the JSON are gone afterwards, and a
        // failure midway leaves the map partly filled.
        mMap.clear(v);
        for (auto it = j.begin(); it != j.end(); ++it) {
            long long key = 0;
            if (!parseIndex(it.key(), key) || key < INT_MIN || key > INT_MAX) {
                e = "map key \"" + it.key() + "\" is not an integer";
                return false;
            }
            if (!mItem.fromJson(mMap.insert(v, static_cast<int>(key)), it.value(), refs, e)) return false;
        }
        return true;
    }
    void forgetDestroyed(void* v) const override {
        // The context pointer is the value ops itself, its const cast away for the call and put
        // back inside the callback.
        mMap.forEach(
            v, [](void* item, int, const void* value) { static_cast<const TypeOps*>(item)->forgetDestroyed(const_cast<void*>(value)); },
            const_cast<TypeOps*>(&mItem));
    }
    bool holdsReferences() const override { return mItem.holdsReferences(); }
    bool child(void* v, std::string_view key, Slot& out) const override {
        long long k = 0;
        if (!parseIndex(key, k) || k < INT_MIN || k > INT_MAX) return false;
        void* value = mMap.find(v, static_cast<int>(k));
        if (!value) return false;
        out = {&mItem, value};
        return true;
    }
    std::string typeName() const override { return "map of " + mItem.typeName(); }

private:
    const TypeOps& mItem;
    const field_types::IntMapAccess& mMap;
};

// Fields of a data record, printed and written as a JSON object.
class RecordOps final : public TypeOps {
public:
    // Only the function is stored; the class description is fetched at each use, so making the ops
    // for a class does not need its description yet.
    explicit RecordOps(field_types::ClassInfoFn info) : mInfo(info) {}
    Json toJson(const void* v, int depth) const override {
        Json out = Json::object();
        for (const FieldInfo& f : mInfo().fields) out[f.name] = f.ops->toJson(f.address(const_cast<void*>(v)), depth + 1);
        return out;
    }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        if (!j.is_object()) {
            e = "expected an object";
            return false;
        }
        const ClassInfo& info = mInfo();
        // Driven by the JSON, not by the field list: fields the JSON leaves out keep their present
        // values, and a name the class lacks stops the read with earlier fields already written.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = info.findField(it.key());
            if (!f) {
                e = "unknown field " + it.key();
                return false;
            }
            if (!f->ops->fromJson(f->address(v), it.value(), refs, e)) {
                e = it.key() + ": " + e;
                return false;
            }
        }
        return true;
    }
    void forgetDestroyed(void* v) const override {
        // Visits referenceFields() rather than all fields, so a reference missing from that list
        // would not be cleared.
        for (const FieldInfo* f : mInfo().referenceFields()) f->ops->forgetDestroyed(f->address(v));
    }
    bool holdsReferences() const override { return !mInfo().referenceFields().empty(); }
    bool child(void* v, std::string_view key, Slot& out) const override {
        const FieldInfo* f = mInfo().findField(key);
        if (!f) return false;
        out = {f->ops, f->address(v)};
        return true;
    }
    std::string typeName() const override { return "record"; }

private:
    field_types::ClassInfoFn mInfo;
};

// Common part of references: written as an object path, printed as a name.
class ObjectRefOps : public TypeOps {
public:
    // Stores the object, or the component found on it, in the value; false means the object does
    // not fit. nullptr clears the value and counts as a fit.
    virtual bool assign(void* v, GameObject* go) const = 0;
    bool holdsReferences() const override { return true; }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        if (j.is_null()) {
            assign(v, nullptr);
            return true;
        }
        if (!j.is_string()) {
            e = "expected an object path or null, got " + kindOf(j);
            return false;
        }
        const std::string path = j.get<std::string>();
        if (refs) {
            // The target may not exist yet, so success here means only that the path was handed
            // over; a missing or unfitting object can show up only when the resolver runs. The
            // callback keeps the raw address v, so the value must not move or be freed before
            // then.
            refs->defer(path, [this, v](GameObject* go) { return assign(v, go); });
            return true;
        }
        GameObject* go = World::current().find(path, true);  // live objects, for console writes
        if (!go) {
            e = "no object named " + path;
            return false;
        }
        if (!assign(v, go)) {
            e = path + " does not fit a " + typeName();
            return false;
        }
        return true;
    }
};

class GameObjectRefOps final : public ObjectRefOps {
public:
    Json toJson(const void* v, int) const override { return refName(*static_cast<GameObject* const*>(v)); }
    GameObject* referencedObject(void* v) const override { return *static_cast<GameObject**>(v); }
    bool assign(void* v, GameObject* go) const override {
        *static_cast<GameObject**>(v) = go;
        return true;
    }
    // Must run while the object is marked but not yet freed, since isDestroyed reads its memory.
    void forgetDestroyed(void* v) const override {
        GameObject*& go = *static_cast<GameObject**>(v);
        if (go && go->isDestroyed()) go = nullptr;
    }
    std::string typeName() const override { return "object"; }
};

class ComponentRefOps final : public ObjectRefOps {
public:
    explicit ComponentRefOps(field_types::ClassInfoFn info) : mInfo(info) {}
    Json toJson(const void* v, int depth) const override {
        Component* c = mInfo().readRef(v);
        if (!c) return nullptr;
        // Full printing stops below depth 0; otherwise two components that refer to each other
        // would print each other without end.
        return depth == 0 ? componentToJson(c) : refName(c->gameObject());
    }
    bool assign(void* v, GameObject* go) const override {
        Component* c = go ? go->getComponent(mInfo()) : nullptr;
        // Written before the fit is reported, so an object without the component leaves the
        // reference null, not at its old target.
        mInfo().writeRef(v, c);
        return go == nullptr || c != nullptr;
    }
    bool child(void* v, std::string_view key, Slot& out) const override {
        Component* c = mInfo().readRef(v);
        if (!c || c->isDestroyed()) return false;
        // Asks the component for its own class instead of using the declared one in mInfo, so
        // fields of a derived class can be reached.
        const FieldInfo* f = c->classInfo().findField(key);
        if (!f) return false;
        out = {f->ops, f->address(c)};
        return true;
    }
    std::string typeName() const override {
        std::string name = "reference to ";  // appended: GCC 12 misreports operator+ here (-Warray-bounds)
        name.append(mInfo().name);
        return name;
    }
    Component* referencedComponent(void* v) const override { return mInfo().readRef(v); }
    void forgetDestroyed(void* v) const override {
        Component* c = mInfo().readRef(v);
        if (c && c->isDestroyed()) mInfo().writeRef(v, nullptr);
    }

private:
    field_types::ClassInfoFn mInfo;
};

// Stores an asset as its path, with null standing for none in both directions. Loading goes
// through the access table, which also names the kind for messages.
class AssetOps final : public TypeOps {
public:
    explicit AssetOps(const field_types::AssetAccess& access) : mAsset(access) {}
    Json toJson(const void* v, int) const override { return mAsset.empty(v) ? Json(nullptr) : Json(mAsset.path(v)); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        if (j.is_null()) {
            mAsset.clear(v);
            return true;
        }
        if (!j.is_string()) {
            e = std::string("expected the path of a ") + mAsset.kind;
            return false;
        }
        const std::string path = j.get<std::string>();
        // Checked before load, so a path that isInside refuses never reaches the loader.
        if (!Assets::isInside(path)) {
            e = std::string("the path of a ") + mAsset.kind + " must stay inside the assets folder, got " + path;
            return false;
        }
        if (!mAsset.load(path, v)) {
            e = std::string("no ") + mAsset.kind + " " + path;
            return false;
        }
        return true;
    }
    std::string typeName() const override { return mAsset.kind; }

private:
    const field_types::AssetAccess& mAsset;
};

// One TypeOps per distinct key, made on first use and kept for the run.
template <class Ops, class Key, class... Args>
const TypeOps& cached(const Key& key, Args&&... args) {
    static std::map<Key, std::unique_ptr<Ops>> made;
    // A new key gets an empty pointer, which the next line fills. The ops live behind the
    // unique_ptr, so references handed out earlier stay valid as the map grows.
    auto& slot = made[key];
    if (!slot) slot = std::make_unique<Ops>(std::forward<Args>(args)...);
    return *slot;
}

// A flag or counter another thread writes (ad-network callbacks): read and
// written whole through the plain type's ops.
template <class T>
class AtomicOps final : public TypeOps {
public:
    explicit AtomicOps(const TypeOps& plain) : mPlain(plain) {}
    Json toJson(const void* v, int depth) const override {
        const T x = static_cast<const std::atomic<T>*>(v)->load();
        return mPlain.toJson(&x, depth);
    }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        // Reading goes through a local copy, so another thread sees either the old value or the
        // complete new one, and a refused JSON value changes nothing. The copy is gone on return,
        // so the plain ops must not defer anything to its address; the bool and int ops ignore the
        // resolver.
        T x = static_cast<std::atomic<T>*>(v)->load();
        if (!mPlain.fromJson(&x, j, refs, e)) return false;
        static_cast<std::atomic<T>*>(v)->store(x);
        return true;
    }
    std::string typeName() const override { return mPlain.typeName(); }

private:
    const TypeOps& mPlain;
};

}  // namespace

namespace field_types {
// Calling boolOps() as the constructor's argument builds the plain ops first, so they also outlive
// this wrapper at exit.
const TypeOps& atomicBoolOps() {
    static const AtomicOps<bool> ops(boolOps());
    return ops;
}
const TypeOps& atomicIntOps() {
    static const AtomicOps<int> ops(intOps());
    return ops;
}
// A function-local static is made on the first call, so ops can be requested while other files are
// still initialising their own statics.
const TypeOps& boolOps() {
    static const BoolOps ops;
    return ops;
}
const TypeOps& intOps() {
    static const IntOps ops;
    return ops;
}
const TypeOps& floatOps() {
    static const FloatOps ops;
    return ops;
}
const TypeOps& stringOps() {
    static const StringOps ops;
    return ops;
}
const TypeOps& jsonOps() {
    static const JsonOps ops;
    return ops;
}
const TypeOps& vec2Ops() {
    static const FloatArrayOps ops(2);
    return ops;
}
const TypeOps& vec3Ops() {
    static const FloatArrayOps ops(3);
    return ops;
}
const TypeOps& colorOps() {
    static const FloatArrayOps ops(4);
    return ops;
}
const TypeOps& objectRefOps() {
    static const GameObjectRefOps ops;
    return ops;
}
const TypeOps& componentRefOps(ClassInfoFn info) { return cached<ComponentRefOps>(info, info); }
const TypeOps& recordOps(ClassInfoFn info) { return cached<RecordOps>(info, info); }
// The element ops are themselves shared, so their address identifies the element type: asking
// twice for a list of ints with the same access table returns one object. The table is held by
// reference and must last for the run.
const TypeOps& listOps(const TypeOps& element, const ListAccess& access) {
    return cached<ListOps>(std::pair{&element, &access}, element, access);
}
const TypeOps& assetOps(const AssetAccess& access) { return cached<AssetOps>(&access, access); }
const TypeOps& intMapOps(const TypeOps& value, const IntMapAccess& access) {
    return cached<IntMapOps>(std::pair{&value, &access}, value, access);
}
}  // namespace field_types

// Guards the cast to float* in FloatArrayOps: an added member or padding would change the size and
// stop the build. The order of the members is not checked.
static_assert(sizeof(Vec2) == 2 * sizeof(float) && sizeof(Vec3) == 3 * sizeof(float) && sizeof(Color) == 4 * sizeof(float),
              "vectors and colours are read as arrays of floats");
