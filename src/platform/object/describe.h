#pragma once
// How a class declares its fields and operations, once:
//
//   static void describe(Describer<ObjectLeaf>& d) {
//       d.field("mRadius", &ObjectLeaf::mRadius).op("setBegin", &ObjectLeaf::setBegin);
//   }
//
// and registers itself by name in its source file: REGISTER_COMPONENT(ObjectLeaf).

#include <tuple>
#include <type_traits>

#include "platform/object/game_object.h"
#include "platform/object/type_ops.h"

namespace reflect_detail {

template <class T>
class ComponentRefOps final : public ObjectRefOps {
public:
    Json toJson(const void* v, int depth) const override {
        T* c = *static_cast<T* const*>(v);
        if (!c) return nullptr;
        return depth == 0 ? componentToJson(c) : refName(c->gameObject());
    }
    bool assign(void* v, GameObject* go) const override {
        T* c = go ? go->template getComponent<T>() : nullptr;
        *static_cast<T**>(v) = c;
        return go == nullptr || c != nullptr;
    }
    bool child(void* v, std::string_view key, Slot& out) const override {
        T* c = *static_cast<T**>(v);
        if (!c || c->isDestroyed()) return false;
        const ClassInfo& info = c->classInfo();
        const FieldInfo* f = info.findField(key);
        if (!f) return false;
        out = {f->ops, f->address(info.self(c))};
        return true;
    }
    std::string typeName() const override {
        std::string name = "reference to ";  // appended: GCC 12 misreports operator+ here (-Warray-bounds)
        name.append(T::kClassName);
        return name;
    }
    Component* referencedComponent(void* v) const override { return *static_cast<T**>(v); }
    void forgetDestroyed(void* v) const override {
        T*& c = *static_cast<T**>(v);
        if (c && c->isDestroyed()) c = nullptr;
    }
};

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
OpResult readArgs(const std::vector<Json>& args, T& values) {
    OpResult r;
    size_t i = 0;
    std::apply(
        [&](auto&... v) {
            auto one = [&](auto& slot) {
                if (!r.ok) return;
                std::string e;
                using V = std::decay_t<decltype(slot)>;
                if (!typeOpsOf<V>().fromJson(&slot, args[i], nullptr, e)) {
                    r = {false, nullptr, "argument " + std::to_string(i + 1) + ": " + e};
                }
                ++i;
            };
            (one(v), ...);
            (void)one;  // operations without arguments
        },
        values);
    return r;
}

template <class R, class Fn, class Tuple>
OpResult callWith(Fn&& fn, Tuple& values) {
    if constexpr (std::is_void_v<R>) {
        std::apply(fn, values);
        return {};
    } else {
        std::decay_t<R> result = std::apply(fn, values);
        return {true, typeOpsOf<std::decay_t<R>>().toJson(&result, 0), ""};
    }
}

}  // namespace reflect_detail

template <class T>
const TypeOps& typeOpsOf() {
    using namespace reflect_detail;
    if constexpr (std::is_same_v<T, bool>) {
        static BoolOps ops;
        return ops;
    } else if constexpr (std::is_same_v<T, int>) {
        static IntOps ops;
        return ops;
    } else if constexpr (std::is_same_v<T, float>) {
        static FloatOps ops;
        return ops;
    } else if constexpr (std::is_same_v<T, std::string>) {
        static StringOps ops;
        return ops;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        static FloatArrayOps<Vec2, 2> ops;
        return ops;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        static FloatArrayOps<Vec3, 3> ops;
        return ops;
    } else if constexpr (std::is_same_v<T, Color>) {
        static FloatArrayOps<Color, 4> ops;
        return ops;
    } else if constexpr (std::is_same_v<T, Json>) {
        static JsonOps ops;
        return ops;
    } else if constexpr (std::is_enum_v<T>) {
        static EnumOps<T> ops;
        return ops;
    } else if constexpr (IsVector<T>::value) {
        static VectorOps<typename T::value_type> ops;
        return ops;
    } else if constexpr (IsIntMap<T>::value) {
        static IntMapOps<typename T::mapped_type> ops;
        return ops;
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        static GameObjectRefOps ops;
        return ops;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        static ComponentRefOps<std::remove_pointer_t<T>> ops;
        return ops;
    } else if constexpr (HasOwnOps<T>) {
        return T::typeOps();
    } else if constexpr (Describable<T>) {
        static RecordOps<T> ops;
        return ops;
    } else {
        static_assert(kUnsupported<T>, "field type has no TypeOps");
    }
}

template <class T>
class Describer {
public:
    explicit Describer(ClassInfo& info) : mInfo(info) {}

    // A member of T or of one of its bases.
    template <class F, class B>
        requires std::is_base_of_v<B, T>
    Describer& field(const char* name, F B::*member) {
        F T::*m = member;
        mInfo.fields.push_back({name, &typeOpsOf<F>(), [m](void* self) -> void* { return &(static_cast<T*>(self)->*m); }, false});
        return *this;
    }
    // A static field of the class.
    template <class F>
    Describer& field(const char* name, F* staticField) {
        mInfo.fields.push_back({name, &typeOpsOf<F>(), [staticField](void*) -> void* { return staticField; }, true});
        return *this;
    }

    template <class R, class B, class... A>
        requires std::is_base_of_v<B, T>
    Describer& op(const char* name, R (B::*fn)(A...)) {
        addOp<R, A...>(name, false, [fn](void* self, auto&... a) { return (static_cast<T*>(self)->*fn)(a...); });
        return *this;
    }
    template <class R, class B, class... A>
        requires std::is_base_of_v<B, T>
    Describer& op(const char* name, R (B::*fn)(A...) const) {
        addOp<R, A...>(name, false, [fn](void* self, auto&... a) { return (static_cast<T*>(self)->*fn)(a...); });
        return *this;
    }
    template <class R, class... A>
    Describer& op(const char* name, R (*fn)(A...)) {
        addOp<R, A...>(name, true, [fn](void*, auto&... a) { return fn(a...); });
        return *this;
    }

    // The class's live static instance (mCG, mGL, ...): paths and buttons that
    // name the class reach it, and it is also a static field of that name.
    template <class I>
    Describer& instance(const char* name, I** staticInstance) {
        mInfo.instance = [staticInstance]() -> Component* { return *staticInstance; };
        return field(name, staticInstance);
    }

private:
    ClassInfo& mInfo;

    template <class R, class... A, class Fn>
    void addOp(const char* name, bool isStatic, Fn fn) {
        OpInfo info;
        info.name = name;
        info.arity = sizeof...(A);
        info.isStatic = isStatic;
        info.call = [fn](void* self, const std::vector<Json>& args) -> OpResult {
            std::tuple<std::decay_t<A>...> values;
            OpResult r = reflect_detail::readArgs(args, values);
            if (!r.ok) return r;
            auto bound = [&](auto&... a) { return fn(self, a...); };
            return reflect_detail::callWith<R>(bound, values);
        };
        mInfo.ops.push_back(std::move(info));
    }
};

template <class T>
ClassInfo& classInfoOf() {
    static ClassInfo info = [] {
        ClassInfo i;
        if constexpr (std::is_base_of_v<Component, T>) {
            i.name = T::kClassName;
            i.isComponent = true;
            i.self = [](Component* c) -> void* { return static_cast<T*>(c); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                i.create = [] { return std::unique_ptr<Component>(new T()); };
        } else {
            i.name = "record";
        }
        Describer<T> d(i);
        T::describe(d);
        return i;
    }();
    return info;
}

#define REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool kRegistered##T = ClassRegistry::add(classInfoOf<T>())
