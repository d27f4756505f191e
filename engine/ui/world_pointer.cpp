/*
 * Delivers a pointer press, drag and release to one world object. A press picks the target from
 * the colliders under the point, and drag and release then go to that object until release or
 * forget clears it. The target is held by Ref and checked before each use, so an object destroyed
 * in between is skipped.
 */
#include "engine/ui/world_pointer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/pointer_bindings.h"

namespace tn {
namespace {

using Hook = void (Behaviour::*)();
using BindingList = std::vector<MethodBinding> PointerBindings::*;

// Tuples compare left to right: (1, 0, 7) beats (0, 5, 9) on the layer alone.
std::tuple<int, int, uint64_t> drawKey(const Object& o) {
    const SpriteRenderer* r = o.get<SpriteRenderer>();
    if (!r) {
        auto below = o.getInChildren<SpriteRenderer>();
        if (!below.empty()) r = below.front();
    }
    return {r ? r->layerIndex() : 0, r ? r->sortingOrder() : 0, o.id()};
}

// A hook may destroy or hide anything, this object included: every step checks again.
void notify(Object& o, Hook hook, BindingList list) {
    Ref<Object> alive(&o);
    // Collected first, since a hook may add or remove behaviours during the loop.
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* b : o.getAll<Behaviour>()) behaviours.emplace_back(b);
    for (const Ref<Behaviour>& b : behaviours)
        if (b && b->isLive()) (b.get()->*hook)();
    if (!alive) return;
    if (auto* pb = o.get<PointerBindings>(); pb && pb->isLive()) {
        // A copy, because a call may destroy the PointerBindings that owns the list.
        auto bindings = pb->*list;
        for (const MethodBinding& b : bindings) b.invoke();
    }
}

}  // namespace

void WorldPointer::press(Vec2 worldPoint) {
    Object* best = nullptr;
    for (Collider2D* c : Engine::current().system<PhysicsSystem>().overlapPoint(worldPoint)) {
        if (!c->bounds()) continue;
        if (!best || drawKey(*best) < drawKey(c->object())) best = &c->object();
    }
    target_ = best;
    if (best) notify(*best, &Behaviour::onPointerDown, &PointerBindings::down);
}

void WorldPointer::drag() {
    if (Object* o = target_.get()) notify(*o, &Behaviour::onPointerDrag, &PointerBindings::drag);
}

void WorldPointer::release() {
    Object* o = target_.get();
    // Cleared before the hooks run, so they see no target.
    target_.reset();
    if (o) notify(*o, &Behaviour::onPointerUp, &PointerBindings::up);
}

}  // namespace tn
