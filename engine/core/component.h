#pragma once
#include <memory>
#include <string_view>

#include "engine/core/ref.h"

namespace tn {

class Object;
class CloneMap;

// A part of a scene object. Built-in kinds and behaviours both derive from it.
class Component : public Lifetime {
public:
    Component() = default;
    // A copy belongs to no object until attached, and has a life of its own.
    // NOLINTNEXTLINE(bugprone-copy-constructor-init)
    Component(const Component&) : Lifetime() {}
    ~Component() override = default;

    Object& object() const { return *object_; }
    // The class name used by scene files and the driver.
    virtual std::string_view typeName() const = 0;
    // A copy for cloning a template; references are remapped by the caller.
    virtual std::unique_ptr<Component> clone() const = 0;

    // The component's object and all its parents are active (and, for behaviours, it is on).
    virtual bool isLive() const;
    // After cloning: points references into the template at the clone's own objects.
    virtual void remapRefs(const CloneMap& /*map*/) {}

protected:
    friend class Object;
    friend class Engine;
    // Called once the component sits on its object.
    virtual void onAttach() {}
    // Called when the component's object is destroyed, before its handles expire.
    virtual void onDetach() {}
    // Called when the component goes live or stops being live (activation, enabling).
    virtual void onLiveChanged(bool /*live*/) {}

private:
    Object* object_ = nullptr;
    bool wasLive_ = false;
};

// Gives a component kind its name and its clone.
template <class Self, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::string_view typeName() const override { return Self::kTypeName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace tn
