#pragma once
// Which TypeOps reads, writes and walks a field of a given C++ type. The ops
// themselves are compiled once (type_ops.cpp); per field type only the few
// lines below and, for lists and maps, a table of plain functions are made.

#include <atomic>
#include <concepts>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/object/class_info.h"

class GameObject;

namespace field_types {

const TypeOps& boolOps();
const TypeOps& intOps();
const TypeOps& floatOps();
const TypeOps& stringOps();
const TypeOps& jsonOps();  // any JSON value, kept as it is
const TypeOps& vec2Ops();
const TypeOps& vec3Ops();
const TypeOps& colorOps();
const TypeOps& objectRefOps();
const TypeOps& atomicBoolOps();
const TypeOps& atomicIntOps();

using ClassInfoFn = const ClassInfo& (*)();
// References to components of a class (or a subclass of it).
const TypeOps& componentRefOps(ClassInfoFn info);
// Data records with their own description, printed and written as objects.
const TypeOps& recordOps(ClassInfoFn info);

// A std::vector of any element type, through plain functions.
struct ListAccess {
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t n);
    void* (*at)(void* list, size_t i);
};
template <class T>
const ListAccess& listAccess() {
    static const ListAccess access{
        [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
        [](void* l, size_t n) {
            auto& v = *static_cast<std::vector<T>*>(l);
            v.clear();
            v.resize(n);
        },
        [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; },
    };
    return access;
}
const TypeOps& listOps(const TypeOps& element, const ListAccess& access);

// A std::map keyed by int, through plain functions.
struct IntMapAccess {
    void (*clear)(void* map);
    void* (*insert)(void* map, int key);  // the value under key, made if missing
    void* (*find)(void* map, int key);    // null when missing
    // Calls visit(context, key, value) for each entry in key order.
    void (*forEach)(const void* map, void (*visit)(void* context, int key, const void* value), void* context);
};
template <class T>
const IntMapAccess& intMapAccess() {
    using Map = std::map<int, T>;
    static const IntMapAccess access{
        [](void* m) { static_cast<Map*>(m)->clear(); },
        [](void* m, int k) -> void* { return &(*static_cast<Map*>(m))[k]; },
        [](void* m, int k) -> void* {
            auto& map = *static_cast<Map*>(m);
            auto it = map.find(k);
            return it == map.end() ? nullptr : &it->second;
        },
        [](const void* m, void (*visit)(void*, int, const void*), void* context) {
            for (const auto& [k, v] : *static_cast<const Map*>(m)) visit(context, k, &v);
        },
    };
    return access;
}
const TypeOps& intMapOps(const TypeOps& value, const IntMapAccess& access);

// Asset handles (templates, pictures, clips) are written and printed as the
// path of their file under the assets folder; a path that leaves the folder
// is refused. Each handle type describes itself with one of these.
struct AssetAccess {
    const char* kind;  // "picture", "sound", "template"
    // Sets the handle to the asset at `path`; false when there is none.
    bool (*load)(const std::string& path, void* handle);
    const std::string& (*path)(const void* handle);
    bool (*empty)(const void* handle);
    void (*clear)(void* handle);
};
const TypeOps& assetOps(const AssetAccess& access);

// The access of a handle type with path() and a test for emptiness, loaded by
// `load` (false when there is no such asset). One per handle type.
template <class Handle>
const TypeOps& assetOpsOf(const char* kind, bool (*load)(const std::string& path, Handle& out)) {
    static bool (*const loader)(const std::string&, Handle&) = load;
    static const AssetAccess access{
        kind,
        [](const std::string& path, void* handle) { return loader(path, *static_cast<Handle*>(handle)); },
        [](const void* handle) -> const std::string& { return static_cast<const Handle*>(handle)->path(); },
        [](const void* handle) { return !*static_cast<const Handle*>(handle); },
        [](void* handle) { *static_cast<Handle*>(handle) = Handle(); },
    };
    return assetOps(access);
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsIntMap : std::false_type {};
template <class T, class C, class A>
struct IsIntMap<std::map<int, T, C, A>> : std::true_type {};

// Asset handles (templates, pictures, clips) bring their own TypeOps.
template <class T>
concept HasOwnOps = requires {
    { T::typeOps() } -> std::same_as<const TypeOps&>;
};
template <class T>
concept Described = requires {
    { T::staticClassInfo() } -> std::same_as<const ClassInfo&>;
};

// A JSON value (nlohmann's), recognised by its members so that this header
// need not include the JSON library.
template <class T>
concept JsonValue = requires(const T& j) {
    j.is_discarded();
    j.dump();
};

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace field_types

template <class T>
const TypeOps& typeOpsOf() {
    using namespace field_types;
    if constexpr (std::is_same_v<T, bool>) return boolOps();
    else if constexpr (std::is_same_v<T, int>) return intOps();
    else if constexpr (std::is_same_v<T, float>) return floatOps();
    else if constexpr (std::is_same_v<T, std::atomic<bool>>) return atomicBoolOps();
    else if constexpr (std::is_same_v<T, std::atomic<int>>) return atomicIntOps();
    else if constexpr (std::is_same_v<T, std::string>) return stringOps();
    else if constexpr (JsonValue<T>) return jsonOps();
    else if constexpr (std::is_same_v<T, Vec2>) return vec2Ops();
    else if constexpr (std::is_same_v<T, Vec3>) return vec3Ops();
    else if constexpr (std::is_same_v<T, Color>) return colorOps();
    else if constexpr (IsVector<T>::value) return listOps(typeOpsOf<typename T::value_type>(), listAccess<typename T::value_type>());
    else if constexpr (IsIntMap<T>::value)
        return intMapOps(typeOpsOf<typename T::mapped_type>(), intMapAccess<typename T::mapped_type>());
    else if constexpr (std::is_same_v<T, GameObject*>) return objectRefOps();
    else if constexpr (std::is_pointer_v<T> && Described<std::remove_pointer_t<T>>)
        return componentRefOps(&std::remove_pointer_t<T>::staticClassInfo);
    else if constexpr (HasOwnOps<T>) return T::typeOps();
    else if constexpr (Described<T>) return recordOps(&T::staticClassInfo);
    else static_assert(kUnsupported<T>, "field type has no TypeOps (a pointer to a component needs its header included)");
}
