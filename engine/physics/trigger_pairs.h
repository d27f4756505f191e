#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tn {

class Collider2D;
class RigidBody2D;

// A live collider as the trigger pass sees it after a step.
struct OverlapItem {
    Collider2D* collider = nullptr;
    Bounds bounds;
    const RigidBody2D* body = nullptr;  // the body it is a fixture of, or null
    bool trigger = false;
};

// Two colliders touching, the lower address first.
struct ColliderPair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Ref<Collider2D> refA, refB;
};

// Trigger contacts, worked out from world bounds after every step rather than taken from Box2D:
// Box2D makes no contact unless one side is dynamic, and the game drags tools moved by code over
// static stains. A pair counts when at least one collider is a trigger and at least one belongs
// to a rigid body (of any type), and their bounds intersect, touching edges included; colliders
// of the same body never pair.
class TriggerPairs {
public:
    struct Changes {
        std::vector<ColliderPair> exited, entered;
    };
    // The pairs of this step against those of the last one. Sorts `items`.
    Changes update(std::vector<OverlapItem>& items);
    // Forgets the pairs with `c`; returns the colliders it touched.
    std::vector<Ref<Collider2D>> forget(const Collider2D& c);
    // Forgets, without reporting, the pairs with a side that `drop` picks.
    void forgetIf(const std::function<bool(const Collider2D&)>& drop);
    size_t size() const { return pairs_.size(); }

private:
    std::vector<ColliderPair> pairs_;  // ordered by (a, b)
};

}  // namespace tn
