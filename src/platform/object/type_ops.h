#pragma once
// TypeOps for every field type a component may declare: numbers, flags,
// text, vectors, colours, lists, int-keyed maps, references to components
// and objects, data records and asset handles.

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/object/reflect.h"

template <class T>
const TypeOps& typeOpsOf();

template <class T>
ClassInfo& classInfoOf();

template <class T>
class Describer;

namespace reflect_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsIntMap : std::false_type {};
template <class T, class C, class A>
struct IsIntMap<std::map<int, T, C, A>> : std::true_type {};

template <class T>
concept Describable = requires(Describer<T>& d) { T::describe(d); };

// Asset handles (templates, pictures, clips) bring their own TypeOps.
template <class T>
concept HasOwnOps = requires { { T::typeOps() } -> std::same_as<const TypeOps&>; };

bool parseIndex(std::string_view key, long long& out);
bool readFloats(const Json& j, float* out, int n, std::string& error);
Json refName(const GameObject* go);
GameObject* findByPath(const std::string& path);  // live objects, for console writes

class BoolOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return *static_cast<const bool*>(v); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override;
    std::string typeName() const override { return "bool"; }
};
class IntOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return *static_cast<const int*>(v); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override;
    std::string typeName() const override { return "int"; }
};
class FloatOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override;
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override;
    std::string typeName() const override { return "float"; }
};
class StringOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return *static_cast<const std::string*>(v); }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override;
    std::string typeName() const override { return "string"; }
};
// Any JSON value, kept as it is (arguments of button actions).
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
template <class T, int N>
class FloatArrayOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override {
        const float* f = reinterpret_cast<const float*>(v);
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(FloatOps().toJson(f + i, 0));
        return out;
    }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        return readFloats(j, reinterpret_cast<float*>(v), N, e);
    }
    std::string typeName() const override { return "[" + std::to_string(N) + " floats]"; }
};

template <class E>
class EnumOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override { return static_cast<int>(*static_cast<const E*>(v)); }
    bool fromJson(void* v, const Json& j, RefResolver* r, std::string& e) const override {
        int i = 0;
        if (!IntOps().fromJson(&i, j, r, e)) return false;
        *static_cast<E*>(v) = static_cast<E>(i);
        return true;
    }
    std::string typeName() const override { return "int"; }
};

template <class T>
class VectorOps final : public TypeOps {
public:
    Json toJson(const void* v, int depth) const override {
        Json out = Json::array();
        for (const T& item : *static_cast<const std::vector<T>*>(v))
            out.push_back(typeOpsOf<T>().toJson(&item, depth + 1));
        return out;
    }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        if (!j.is_array()) {
            e = "expected a list";
            return false;
        }
        auto& list = *static_cast<std::vector<T>*>(v);
        list.clear();
        list.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!typeOpsOf<T>().fromJson(&list[i], j[i], refs, e)) {
                e = "item " + std::to_string(i) + ": " + e;
                return false;
            }
        return true;
    }
    void forgetDestroyed(void* v) const override {
        for (T& item : *static_cast<std::vector<T>*>(v)) typeOpsOf<T>().forgetDestroyed(&item);
    }
    bool holdsReferences() const override { return typeOpsOf<T>().holdsReferences(); }
    bool child(void* v, std::string_view key, Slot& out) const override {
        auto& list = *static_cast<std::vector<T>*>(v);
        long long i = 0;
        if (!parseIndex(key, i) || i < 0 || i >= static_cast<long long>(list.size())) return false;
        out = {&typeOpsOf<T>(), &list[static_cast<size_t>(i)]};
        return true;
    }
    std::string typeName() const override { return "list of " + typeOpsOf<T>().typeName(); }
};

template <class T>
class IntMapOps final : public TypeOps {
public:
    Json toJson(const void* v, int depth) const override {
        Json out = Json::object();
        for (const auto& [key, item] : *static_cast<const std::map<int, T>*>(v))
            out[std::to_string(key)] = typeOpsOf<T>().toJson(&item, depth + 1);
        return out;
    }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        if (!j.is_object()) {
            e = "expected an object keyed by integers";
            return false;
        }
        auto& map = *static_cast<std::map<int, T>*>(v);
        map.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            long long key = 0;
            if (!parseIndex(it.key(), key)) {
                e = "map key \"" + it.key() + "\" is not an integer";
                return false;
            }
            if (!typeOpsOf<T>().fromJson(&map[static_cast<int>(key)], it.value(), refs, e)) return false;
        }
        return true;
    }
    void forgetDestroyed(void* v) const override {
        for (auto& [key, item] : *static_cast<std::map<int, T>*>(v)) typeOpsOf<T>().forgetDestroyed(&item);
    }
    bool holdsReferences() const override { return typeOpsOf<T>().holdsReferences(); }
    bool child(void* v, std::string_view key, Slot& out) const override {
        auto& map = *static_cast<std::map<int, T>*>(v);
        long long k = 0;
        if (!parseIndex(key, k)) return false;
        auto it = map.find(static_cast<int>(k));
        if (it == map.end()) return false;
        out = {&typeOpsOf<T>(), &it->second};
        return true;
    }
    std::string typeName() const override { return "map of " + typeOpsOf<T>().typeName(); }
};

// Fields of a data record, printed and written as a JSON object.
template <class T>
class RecordOps final : public TypeOps {
public:
    Json toJson(const void* v, int depth) const override {
        Json out = Json::object();
        for (const FieldInfo& f : classInfoOf<T>().fields)
            out[f.name] = f.ops->toJson(f.address(const_cast<void*>(v)), depth + 1);
        return out;
    }
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override {
        if (!j.is_object()) {
            e = "expected an object";
            return false;
        }
        const ClassInfo& info = classInfoOf<T>();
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
        for (const FieldInfo* f : classInfoOf<T>().referenceFields()) f->ops->forgetDestroyed(f->address(v));
    }
    bool holdsReferences() const override { return !classInfoOf<T>().referenceFields().empty(); }
    bool child(void* v, std::string_view key, Slot& out) const override {
        const FieldInfo* f = classInfoOf<T>().findField(key);
        if (!f) return false;
        out = {f->ops, f->address(v)};
        return true;
    }
    std::string typeName() const override { return "record"; }
};

// Common part of references: written as an object path, printed as a name.
class ObjectRefOps : public TypeOps {
public:
    bool fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const override;
    virtual bool assign(void* v, GameObject* go) const = 0;
    bool holdsReferences() const override { return true; }
};

class GameObjectRefOps final : public ObjectRefOps {
public:
    void forgetDestroyed(void* v) const override;
    Json toJson(const void* v, int) const override { return refName(*static_cast<GameObject* const*>(v)); }
    bool assign(void* v, GameObject* go) const override {
        *static_cast<GameObject**>(v) = go;
        return true;
    }
    std::string typeName() const override { return "object"; }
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

// Defined in describe.h, where GameObject is complete.
template <class T>
class ComponentRefOps;

}  // namespace reflect_detail
