/*
 * Links a script to the engine: it reports switching on and off, turns changes of liveness into
 * hooks, points reference fields at a clone's objects and passes routines on.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace tn {

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Outside a scene only the flag changes; the engine reads it once the object joins one.
    if (Engine::exists() && object().scene()) Engine::current().behaviourToggled(*this);
}

bool Behaviour::isLive() const {
    return enabled_ && Component::isLive();
}

std::string_view Behaviour::typeName() const {
    return classInfo().name;
}

void Behaviour::onLiveChanged(bool live) {
    if (live)
        onEnable();
    else
        onDisable();
}

void Behaviour::onDetach() {
    // A behaviour that never awoke gets no onDestroy.
    if (awoken_) onDestroy();
}

void Behaviour::remapRefs(const CloneMap& map) {
    for (auto& f : classInfo().fields) {
        if (f.type.kind != FieldKind::Object && f.type.kind != FieldKind::Component) continue;
        FieldValue v = f.get(*this);
        auto remap = [&](FieldValue& e) {
            if (auto* o = std::get_if<Ref<Object>>(&e.v)) *o = map.map(*o);
            if (auto* c = std::get_if<Ref<Component>>(&e.v)) *c = map.map(*c);
        };
        // The value is a local copy, single or a list, so the remapped references take effect only
        // through the set below.
        if (auto* list = std::get_if<FieldList>(&v.v))
            for (auto& e : *list) remap(e);
        else
            remap(v);
        f.set(*this, v);
    }
}

Engine& Behaviour::engine() const {
    const Scene* scene = object().scene();
    // With several engines alive, the current one need not be the one running this scene.
    return scene && scene->engine() ? *scene->engine() : Engine::current();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    return engine().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) {
    engine().stopRoutine(id);
}

void Behaviour::stopAllRoutines() {
    engine().stopRoutines(*this);
}

}  // namespace tn
