#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

// Designer-set fields of behaviours: their declared kinds and values as the content loader,
// the cloner and the driver see them.
namespace tn {

class Component;

enum class FieldKind { Bool, Int, Float, String, Point, Color, Object, Component, Sprite, Clip };

struct FieldType {
    // Has to stay implicit, because the type() functions below return just a braced FieldKind.
    FieldType(FieldKind k = FieldKind::Int) : kind(k) {}
    FieldKind kind;
    // When set, `kind` describes the elements: std::vector<float> is Float with list = true.
    bool list = false;
    std::string componentType;  // for Component: the class name it must be
    // For Component: the component of that kind on an object, or null.
    std::function<Component*(Object&)> pick;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;

// A default-constructed value holds monostate, which keeps "no value" distinct from false, 0 or an
// empty list. The alternatives must stay distinct types, or std::get_if by type no longer
// compiles.
struct FieldValue {
    std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, Ref<Object>,
                 Ref<Component>, SpriteRef, ClipRef, FieldList>
        v;
};

template <class T, class = void>
struct FieldTraits;  // no entry: that member type cannot be a designer field

template <class T>
struct SimpleFieldTraits {
    static T read(const FieldValue& f) {
        // Matches the exact type without converting: a stored int 3 read as float gives 0, not 3.
        if (auto* p = std::get_if<T>(&f.v)) return *p;
        return T{};
    }
    static FieldValue write(const T& t) { return {t}; }
};

template <>
struct FieldTraits<bool> : SimpleFieldTraits<bool> {
    static FieldType type() { return {FieldKind::Bool}; }
};
template <>
struct FieldTraits<int> : SimpleFieldTraits<int> {
    static FieldType type() { return {FieldKind::Int}; }
};
template <>
struct FieldTraits<float> : SimpleFieldTraits<float> {
    static FieldType type() { return {FieldKind::Float}; }
};
template <>
struct FieldTraits<std::string> : SimpleFieldTraits<std::string> {
    static FieldType type() { return {FieldKind::String}; }
};
template <>
struct FieldTraits<Vec3> : SimpleFieldTraits<Vec3> {
    static FieldType type() { return {FieldKind::Point}; }
};
template <>
struct FieldTraits<Color> : SimpleFieldTraits<Color> {
    static FieldType type() { return {FieldKind::Color}; }
};
template <>
struct FieldTraits<SpriteRef> : SimpleFieldTraits<SpriteRef> {
    static FieldType type() { return {FieldKind::Sprite}; }
};
template <>
struct FieldTraits<ClipRef> : SimpleFieldTraits<ClipRef> {
    static FieldType type() { return {FieldKind::Clip}; }
};
template <>
struct FieldTraits<Ref<Object>> : SimpleFieldTraits<Ref<Object>> {
    static FieldType type() { return {FieldKind::Object}; }
};

// Ref<C> for a component kind C with a kTypeName.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static FieldType type() {
        FieldType t{FieldKind::Component};
        t.componentType = std::string(C::kTypeName);
        // Keeps the static type C behind a plain function, so code holding only a FieldType can
        // still look the component up.
        t.pick = [](Object& o) -> Component* { return o.get<C>(); };
        return t;
    }
    static Ref<C> read(const FieldValue& f) {
        // A component that is not a C casts to null, giving an empty reference.
        if (auto* p = std::get_if<Ref<Component>>(&f.v)) return Ref<C>(dynamic_cast<C*>(p->get()));
        return {};
    }
    static FieldValue write(const Ref<C>& r) { return {Ref<Component>(r.get())}; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldType type() {
        FieldType t = FieldTraits<T>::type();
        t.list = true;
        return t;
    }
    static std::vector<T> read(const FieldValue& f) {
        std::vector<T> out;
        // A non-list gives an empty vector, while a bad element keeps its place as a default: {1,
        // "a", 3} reads as {1, 0, 3} for int.
        if (auto* l = std::get_if<FieldList>(&f.v))
            for (auto& e : *l) out.push_back(FieldTraits<T>::read(e));
        return out;
    }
    static FieldValue write(const std::vector<T>& v) {
        FieldList l;
        for (const auto& e : v) l.push_back(FieldTraits<T>::write(e));
        return {std::move(l)};
    }
};

// One field of a struct of fields, under the name the content gives it. A struct lists its
// fields once, in order, beside their members (whose initialisers are their start values):
//   struct Steps {
//       bool useLid = true;
//       int index = 0;
//       static constexpr auto fields() {
//           return std::tuple{named("useLid", &Steps::useLid), named("index", &Steps::index)};
//       }
//   };
// `ClassBuilder::fields(&Room::steps)` shows them as the behaviour's own, and `steps = {}`
// starts them over. A field named null is kept and started over but not shown.
template <class S, class T>
struct NamedField {
    const char* name;
    T S::*member;
};
template <class S, class T>
constexpr NamedField<S, T> named(const char* name, T S::*member) {
    return {name, member};
}

}  // namespace tn
