#pragma once
// How a class declares its fields and operations, once, in its source file:
//
//   void ObjectLeaf::describe(Describer<ObjectLeaf>& d) {
//       d.field("mRadius", &ObjectLeaf::mRadius).op("callTouchCheck", &ObjectLeaf::callTouchCheck);
//   }
//   REGISTER_COMPONENT(ObjectLeaf);
//
// or, where the data name is the member's own name (nearly always), naming
// each member once:
//
//       DESCRIBE_FIELDS(d, mRadius, mPosBegin);
//       DESCRIBE_OPS(d, callTouchCheck);
//
// The fields and operations of the nearest described base class come first
// by themselves. Data records (DataTouch, TilePath) declare RECORD(T) in
// their body and REGISTER_RECORD(T) in a source file.

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/object/component.h"
#include "platform/object/field_types.h"

using FieldLocate = void* (*)(void* self, const MemberBytes& member);
using OpInvoke = void (*)(const OpInfo& op, void* self, OpCall& call);

// Fills a class description; compiled once and used by every Describer, so
// that a class's describe is a row of plain calls.
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : mInfo(info) {}
    // Takes the base class's fields and operations first.
    void inherit(const ClassInfo& base);
    // A field or operation of the same name as an inherited one replaces it.
    void addField(const char* name, const TypeOps& ops, FieldLocate locate, const MemberBytes& member, bool isStatic);
    void addOp(const char* name, bool isStatic, const TypeOps* const* argOps, int arity, const TypeOps* resultOps,
               OpInvoke invoke, const MemberBytes& target);
    void setInstance(Component* (*read)(const void*), const void* staticField);

private:
    ClassInfo& mInfo;
};

namespace describe_detail {

template <class M>
MemberBytes bytesOf(M m) {
    static_assert(sizeof(M) <= sizeof(MemberBytes::bytes), "member pointer too large");
    MemberBytes b;
    std::memcpy(b.bytes, &m, sizeof m);
    return b;
}
template <class M>
M memberOf(const MemberBytes& b) {
    M m;
    std::memcpy(&m, b.bytes, sizeof m);
    return m;
}

// Reads a call's arguments into their slots; false with the reason in the call's result.
bool readArguments(const OpInfo& op, OpCall& call, void* const* slots);
void writeResult(const OpInfo& op, OpCall& call, const void* value);
void* staticAddress(void* self, const MemberBytes& member);

// Instances of component classes are handed around as Component*.
template <class T>
using Owner = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;

template <class T, class F>
void* memberAddress(void* self, const MemberBytes& member) {
    return &(static_cast<T*>(static_cast<Owner<T>*>(self))->*memberOf<F T::*>(member));
}

// Reads the arguments into a tuple, calls, and hands the result back.
template <class R, class... A, class Call, size_t... I>
void callWith(const OpInfo& op, OpCall& call, Call&& fn, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> values;
    void* slots[sizeof...(A) + 1] = {&std::get<I>(values)..., nullptr};
    if (!readArguments(op, call, slots)) return;
    if constexpr (std::is_void_v<R>) {
        fn(std::get<I>(values)...);
    } else {
        const std::decay_t<R> result = fn(std::get<I>(values)...);
        writeResult(op, call, &result);
    }
}

template <class T, class Fn, class R, class... A>
void invokeMember(const OpInfo& op, void* self, OpCall& call) {
    T* object = static_cast<T*>(static_cast<Owner<T>*>(self));
    const Fn fn = memberOf<Fn>(op.target);
    callWith<R, A...>(
        op, call, [&](auto&... a) -> decltype(auto) { return (object->*fn)(a...); }, std::index_sequence_for<A...>{});
}

template <class Fn, class R, class... A>
void invokeStatic(const OpInfo& op, void*, OpCall& call) {
    const Fn fn = memberOf<Fn>(op.target);
    callWith<R, A...>(op, call, [&](auto&... a) -> decltype(auto) { return fn(a...); }, std::index_sequence_for<A...>{});
}

template <class R>
const TypeOps* resultOps() {
    if constexpr (std::is_void_v<R>) return nullptr;
    else return &typeOpsOf<std::decay_t<R>>();
}

}  // namespace describe_detail

template <class T>
class Describer {
public:
    using Class = T;
    explicit Describer(ClassBuilder& builder) : mBuilder(builder) {}

    // A member of T or of one of its bases.
    template <class F, class B>
        requires std::is_base_of_v<B, T>
    Describer& field(const char* name, F B::*member) {
        mBuilder.addField(name, typeOpsOf<F>(), &describe_detail::memberAddress<T, F>,
                          describe_detail::bytesOf<F T::*>(member), false);
        return *this;
    }
    // A static field of the class.
    template <class F>
    Describer& field(const char* name, F* staticField) {
        mBuilder.addField(name, typeOpsOf<F>(), &describe_detail::staticAddress,
                          describe_detail::bytesOf(static_cast<void*>(staticField)), true);
        return *this;
    }

    template <class R, class B, class... A>
        requires std::is_base_of_v<B, T>
    Describer& op(const char* name, R (B::*fn)(A...)) {
        return add<R, A...>(name, false, &describe_detail::invokeMember<T, R (B::*)(A...), R, A...>, fn);
    }
    template <class R, class B, class... A>
        requires std::is_base_of_v<B, T>
    Describer& op(const char* name, R (B::*fn)(A...) const) {
        return add<R, A...>(name, false, &describe_detail::invokeMember<T, R (B::*)(A...) const, R, A...>, fn);
    }
    template <class R, class... A>
    Describer& op(const char* name, R (*fn)(A...)) {
        return add<R, A...>(name, true, &describe_detail::invokeStatic<R (*)(A...), R, A...>, fn);
    }

    // The class's live static instance (mCG, mGL, ...): paths and buttons that
    // name the class reach it, and it is also a static field of that name.
    template <class I>
    Describer& instance(const char* name, I** staticInstance) {
        mBuilder.setInstance([](const void* f) -> Component* { return *static_cast<I* const*>(f); }, staticInstance);
        return field(name, staticInstance);
    }

private:
    ClassBuilder& mBuilder;

    template <class R, class... A, class Fn>
    Describer& add(const char* name, bool isStatic, OpInvoke invoke, Fn fn) {
        const TypeOps* args[sizeof...(A) + 1] = {&typeOpsOf<std::decay_t<A>>()..., nullptr};
        mBuilder.addOp(name, isStatic, args, sizeof...(A), describe_detail::resultOps<R>(), invoke,
                       describe_detail::bytesOf(fn));
        return *this;
    }
};

namespace describe_detail {

// The nearest described base class of a component class: overload resolution
// among the hidden friends that COMPONENT declares in each class picks the
// closest base, and the class's own one does not take part.
template <class T>
using DescribedBase =
    std::remove_pointer_t<decltype(describedBaseOf(static_cast<const T*>(nullptr), static_cast<T*>(nullptr)))>;

template <class T>
ClassInfo componentInfo() {
    ClassInfo info;
    ClassBuilder builder(info);
    using Base = DescribedBase<T>;
    if constexpr (!std::is_same_v<Base, Component>) {
        builder.inherit(Base::staticClassInfo());
        info.base = &Base::staticClassInfo();
    }
    info.name = T::kClassName;
    info.isComponent = true;
    info.isAbstract = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = []() -> Component* { return new T(); };
    info.readRef = [](const void* field) -> Component* { return *static_cast<T* const*>(field); };
    info.writeRef = [](void* field, Component* c) { *static_cast<T**>(field) = static_cast<T*>(c); };
    Describer<T> d(builder);
    T::describe(d);
    return info;
}

template <class T>
ClassInfo recordInfo(const char* name) {
    ClassInfo info;
    ClassBuilder builder(info);
    info.name = name;
    Describer<T> d(builder);
    T::describe(d);
    return info;
}

}  // namespace describe_detail

// DESCRIBE_FIELDS(d, a, b) is d.field("a", &T::a); d.field("b", &T::b);
// (and DESCRIBE_OPS the same with op), for up to 64 names: the usual way of
// repeating a macro over a list, by rescanning it a fixed number of times.
#define DESCRIBE_FIELDS(d, ...) DESCRIBE_EACH_(field, d, __VA_ARGS__)
#define DESCRIBE_OPS(d, ...) DESCRIBE_EACH_(op, d, __VA_ARGS__)

#define DESCRIBE_EACH_(what, d, ...) __VA_OPT__(DESCRIBE_RESCAN_(DESCRIBE_STEP_(what, d, __VA_ARGS__)))
#define DESCRIBE_STEP_(what, d, name, ...)                            \
    d.what(#name, &std::remove_reference_t<decltype(d)>::Class::name); \
    __VA_OPT__(DESCRIBE_AGAIN_ DESCRIBE_PARENS_(what, d, __VA_ARGS__))
#define DESCRIBE_PARENS_ ()
#define DESCRIBE_AGAIN_() DESCRIBE_STEP_
#define DESCRIBE_RESCAN_(...) DESCRIBE_RESCAN3_(DESCRIBE_RESCAN3_(DESCRIBE_RESCAN3_(DESCRIBE_RESCAN3_(__VA_ARGS__))))
#define DESCRIBE_RESCAN3_(...) DESCRIBE_RESCAN2_(DESCRIBE_RESCAN2_(DESCRIBE_RESCAN2_(DESCRIBE_RESCAN2_(__VA_ARGS__))))
#define DESCRIBE_RESCAN2_(...) DESCRIBE_RESCAN1_(DESCRIBE_RESCAN1_(DESCRIBE_RESCAN1_(DESCRIBE_RESCAN1_(__VA_ARGS__))))
#define DESCRIBE_RESCAN1_(...) __VA_ARGS__

// In the source file of every component class (abstract ones too).
#define REGISTER_COMPONENT(T)                                                      \
    const ClassInfo& T::staticClassInfo() {                                        \
        static const ClassInfo info = describe_detail::componentInfo<T>();         \
        return info;                                                               \
    }                                                                              \
    const ClassInfo& T::classInfo() const { return staticClassInfo(); }            \
    [[maybe_unused]] static const bool kRegistered##T = ClassRegistry::add(T::staticClassInfo())

#define REGISTER_RECORD(T)                                                         \
    const ClassInfo& T::staticClassInfo() {                                        \
        static const ClassInfo info = describe_detail::recordInfo<T>(#T);          \
        return info;                                                               \
    }                                                                              \
    static_assert(true)
