#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace tn {

class Collider2D;
class ClassInfo;
class Engine;

// Script logic on a scene object. The engine calls the hooks in the frame order:
// awake when first live, start before its first update, then fixed update, update, late update.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isLive() const override;
    void remapRefs(const CloneMap& map) override;

    // Filled in by the registration of the class (name, designer fields, bindable methods).
    virtual const ClassInfo& classInfo() const = 0;
    std::string_view typeName() const override;

    // The engine that runs this behaviour's scene (the current one for an object in none).
    Engine& engine() const;

    // Routines: owned by this behaviour, stopped when it is destroyed or its object hidden.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    virtual void onCollisionEnter(Collider2D& /*other*/) {}
    // A finger pressed on this object's own collider, moved while held, lifted.
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}

private:
    friend class Engine;
    void onLiveChanged(bool live) override;
    void onDetach() override;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace tn
