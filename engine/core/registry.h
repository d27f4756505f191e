#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

// The table of behaviour classes: each declares its designer fields and bindable methods once,
// next to the class, with TN_BEHAVIOUR. The content loader, cloner and driver read it.
namespace tn {

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<FieldValue(const Behaviour&)> get;
    std::function<void(Behaviour&, const FieldValue&)> set;
};

struct MethodInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Behaviour&, int)> call;
};

class ClassInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

class Registry {
public:
    static Registry& get();
    ClassInfo& add(std::string name);
    const ClassInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

template <class B>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class T, class C>
    ClassBuilder& field(const char* name, T C::*member) {
        static_assert(std::is_base_of_v<C, B>);
        info_.fields.push_back(FieldInfo{name, FieldTraits<T>::type(),
                                         [member](const Behaviour& b) {
                                             return FieldTraits<T>::write(static_cast<const B&>(b).*
                                                                          member);
                                         },
                                         [member](Behaviour& b, const FieldValue& v) {
                                             static_cast<B&>(b).*member = FieldTraits<T>::read(v);
                                         }});
        return *this;
    }
    // Every field of the struct `group` (see NamedField), under its own name; `args` go to the
    // struct's `fields()`, for names that depend on the class.
    template <class G, class C, class... Args>
    ClassBuilder& fields(G C::*group, const Args&... args) {
        static_assert(std::is_base_of_v<C, B>);
        std::apply([&](const auto&... f) { (fieldOf(group, f), ...); }, G::fields(args...));
        return *this;
    }
    template <class C>
    ClassBuilder& method(const char* name, void (C::*fn)()) {
        info_.methods.push_back(
            {name, false, [fn](Behaviour& b, int) { (static_cast<B&>(b).*fn)(); }});
        return *this;
    }
    template <class C>
    ClassBuilder& method(const char* name, void (C::*fn)(int)) {
        info_.methods.push_back(
            {name, true, [fn](Behaviour& b, int arg) { (static_cast<B&>(b).*fn)(arg); }});
        return *this;
    }

private:
    template <class G, class C, class T>
    void fieldOf(G C::*group, NamedField<G, T> f) {
        if (!f.name) return;
        info_.fields.push_back(FieldInfo{f.name, FieldTraits<T>::type(),
                                         [group, m = f.member](const Behaviour& b) {
                                             return FieldTraits<T>::write(static_cast<const B&>(b).*
                                                                          group.*m);
                                         },
                                         [group, m = f.member](Behaviour& b, const FieldValue& v) {
                                             static_cast<B&>(b).*group.*m = FieldTraits<T>::read(v);
                                         }});
    }

    ClassInfo& info_;
};

// Registers a class and its table at start-up; the table is filled by
// `static void describe(ClassBuilder<Class>&)`, declared in the class. A base class shares its
// fields through a template `describeBase(ClassBuilder<Derived>&)` that describe() calls.
template <class B>
struct Registration {
    explicit Registration(const char* name) {
        ClassInfo& info = Registry::get().add(name);
        info.create = [] { return std::make_unique<B>(); };
        ClassBuilder<B> builder(info);
        B::describe(builder);
        B::info_ = &info;
    }
};

}  // namespace tn

// In the class body: the class name and its table.
#define TN_BEHAVIOUR_CLASS(Class)                             \
public:                                                       \
    static constexpr const char* kTypeName = #Class;          \
    const ::tn::ClassInfo& classInfo() const override {       \
        return *info_;                                        \
    }                                                         \
    std::unique_ptr<::tn::Component> clone() const override { \
        return std::make_unique<Class>(*this);                \
    }                                                         \
    static void describe(::tn::ClassBuilder<Class>& c);       \
    static inline const ::tn::ClassInfo* info_ = nullptr;     \
    friend struct ::tn::Registration<Class>;                  \
                                                              \
private:

// In one .cpp file, next to describe(): makes the class known to the content loader.
#define TN_REGISTER_BEHAVIOUR(Class) \
    static const ::tn::Registration<Class> tn_registration_##Class(#Class)
