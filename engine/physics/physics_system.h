#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/trigger_pairs.h"

class b2World;
class b2Body;
class b2Fixture;

namespace tn {

// The 2D physics world. Box2D bodies and fixtures follow the live components lazily: at every
// fixed step they are created, rebuilt or destroyed to match them, objects moved by code are
// pushed into Box2D, the world steps, moving bodies are written back to their objects, and the
// contacts of the step are reported to behaviours.
//
// Collisions (onCollisionEnter) come from Box2D, once per touching pair of solid colliders.
// Triggers never reach Box2D: enter and exit come from TriggerPairs after the step, comparing
// world bounds. A pair ends with an exit when the bounds part, when a side is switched off or
// hidden (found at the next step: its bounds are empty), or at once when a side is destroyed;
// only the side still standing hears of it. A scene change ends the old scene's pairs silently.
class PhysicsSystem : public System {
public:
    static constexpr float kGravity = -9.81f;
    static constexpr float kStep = 0.02f;

    PhysicsSystem();
    ~PhysicsSystem() override;

    void fixedStep() override;
    void sceneUnloading() override;

    // Live colliders whose bounds contain the point, in the order they were added.
    std::vector<Collider2D*> overlapPoint(Vec2 p) const;
    // Box2D bodies now in the world.
    int bodyCount() const;

    // Called by the components as they come and go.
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void add(RigidBody2D& b);
    void remove(RigidBody2D& b);

private:
    struct Pose {
        Vec2 position;
        float angle = 0;
        friend bool operator==(const Pose&, const Pose&) = default;
    };
    struct BodyEntry {
        explicit BodyEntry(RigidBody2D& b) : ref(&b), body(&b) {}
        Ref<RigidBody2D> ref;
        RigidBody2D* body;
        b2Body* b2 = nullptr;
        Pose pose;  // last pose pushed to Box2D or written back from it
        Vec3 scale{1, 1, 1};
        bool massDirty = false;
        bool moved = false;  // by the last step
    };
    struct ColliderEntry {
        explicit ColliderEntry(Collider2D& c) : ref(&c), collider(&c) {}
        // Forgets the fixture (already gone from Box2D).
        void dropFixture() {
            b2 = nullptr;
            fixture = nullptr;
            ownBody = false;
            outline = {};
        }
        Ref<Collider2D> ref;
        Collider2D* collider;
        bool live = false;
        const BodyEntry* host = nullptr;  // the body it is a fixture of, during a step
        Bounds bounds;                    // while live, as of the last step
        b2Body* b2 = nullptr;             // the Box2D body carrying its fixture
        b2Fixture* fixture = nullptr;
        bool ownBody = false;  // b2 is a static body of its own (no rigid body up the parents)
        Outline outline;       // as built into the fixture
        Pose pose;             // of its own body, when it has one
    };
    class Contacts;

    void syncBodies();
    void syncColliders();
    void applyMass(BodyEntry& e);
    void wakeBodiesOver(const b2Fixture& fixture);
    void beforeStep(BodyEntry& e);
    void afterStep(BodyEntry& e);
    std::vector<ContactEvent> contactEvents();
    void destroyBody(BodyEntry& e);
    void releaseFixture(ColliderEntry& e);
    BodyEntry* bodyEntry(const b2Body* b);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Contacts> contacts_;
    std::vector<BodyEntry> bodies_;
    std::vector<ColliderEntry> colliders_;
    TriggerPairs triggers_;
    bool anyTrigger_ = false;
    bool anyHosted_ = false;
};

}  // namespace tn
