/*
 * Runs one Box2D step and carries state both ways around it. Entries in bodies_ and colliders_
 * pair each component with its Box2D objects; add only lists a component, and the Box2D side is
 * made in the next fixedStep. There syncBodies runs before syncColliders, which looks up the
 * bodies just made, and fixtures are in place before the world steps. afterStep then writes poses
 * back, contactEvents gathers what touched, and behaviours are called last, when no loop over the
 * entries is still running.
 */
#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/world_pose.h"

namespace tn {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Box2D rejects shapes too thin or too small to collide; such a collider keeps its bounds but
// gets no fixture.
bool solidEnough(const Outline& o) {
    for (int i = 0; i < o.count; ++i)
        if (!finite(o.points[size_t(i)])) return false;
    if (o.count == 1) return std::isfinite(o.radius) && o.radius > b2_linearSlop;
    if (o.count != 4) return false;
    Vec2 u = o.points[1] - o.points[0], v = o.points[3] - o.points[0];
    // With a slop of 0.005, minSide is 0.01: a 2 by 0.008 box fails on its short side. The cross
    // product is the area and catches long sides that are nearly parallel, such as (1, 0) and (1,
    // 0.00005).
    float minSide = 2 * b2_linearSlop;
    return u.length() > minSide && v.length() > minSide &&
           std::fabs(u.x * v.y - u.y * v.x) > minSide * minSide;
}

// The owner's address goes into the user data, where BeginContact reads it back. Density must be
// above zero for Box2D to weigh the fixture by its area; applyMass sets the real mass later.
b2Fixture* createFixture(b2Body& body, const Outline& o, Collider2D& owner) {
    b2FixtureDef def;
    def.density = 1;
    def.friction = owner.friction();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
    b2CircleShape circle;
    b2PolygonShape box;
    if (o.count == 1) {
        circle.m_p = toB2(o.points[0]);
        circle.m_radius = o.radius;
        def.shape = &circle;
    } else {
        b2Vec2 points[4];
        for (size_t i = 0; i < 4; ++i) points[i] = toB2(o.points[i]);
        box.Set(points, 4);
        def.shape = &box;
    }
    return body.CreateFixture(&def);
}

}  // namespace

// Queues the collisions Box2D finds during a step; they are delivered once it is over.
class PhysicsSystem::Contacts : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        // Box2D keeps our collider as a number in the fixture's user data.
        auto* a = reinterpret_cast<Collider2D*>(  // NOLINT(performance-no-int-to-ptr)
            contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(  // NOLINT(performance-no-int-to-ptr)
            contact->GetFixtureB()->GetUserData().pointer);
        // Raw pointers are enough: contactEvents empties the list in the same fixedStep, before
        // any behaviour can destroy a collider.
        if (a && b) begun.emplace_back(a, b);
    }
    std::vector<std::pair<Collider2D*, Collider2D*>> begun;
};

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0, kGravity))),
      contacts_(std::make_unique<Contacts>()) {
    world_->SetContactListener(contacts_.get());
}

PhysicsSystem::~PhysicsSystem() = default;

int PhysicsSystem::bodyCount() const {
    return world_->GetBodyCount();
}

void PhysicsSystem::add(Collider2D& c) {
    colliders_.emplace_back(c);
}

void PhysicsSystem::add(RigidBody2D& b) {
    bodies_.emplace_back(b);
}

// The fixture, the entry and the trigger pairs go before anyone is told, so callbacks that add or
// remove colliders meet finished lists.
void PhysicsSystem::remove(Collider2D& c) {
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const ColliderEntry& e) { return e.collider == &c; });
    if (it == colliders_.end()) return;
    releaseFixture(*it);
    colliders_.erase(it);
    // The collider is still whole while its object says goodbye: the others can be told.
    for (auto& other : triggers_.forget(c))
        deliverContact({ContactKind::TriggerExit, other, Ref<Collider2D>(&c)});
}

// The body's colliders lose their fixtures with it; the next step gives the solid ones a parent's
// body or a static one of their own.
void PhysicsSystem::remove(RigidBody2D& b) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const BodyEntry& e) { return e.body == &b; });
    if (it == bodies_.end()) return;
    destroyBody(*it);
    bodies_.erase(it);
}

void PhysicsSystem::sceneUnloading() {
    const Scene* leaving = &Engine::current().scene();
    triggers_.forgetIf([&](const Collider2D& c) { return c.object().scene() == leaving; });
}

std::vector<Collider2D*> PhysicsSystem::overlapPoint(Vec2 p) const {
    std::vector<Collider2D*> out;
    for (auto& e : colliders_)
        if (e.ref && e.collider->object().scene() && e.collider->overlapPoint(p))
            out.push_back(e.collider);
    return out;
}

PhysicsSystem::BodyEntry* PhysicsSystem::bodyEntry(const b2Body* b) {
    for (auto& e : bodies_)
        if (e.b2 == b) return &e;
    return nullptr;
}

// DestroyBody frees the body's fixtures too, so the collider entries must let go of their pointers
// first.
void PhysicsSystem::destroyBody(BodyEntry& e) {
    if (!e.b2) return;
    for (auto& c : colliders_)
        if (c.b2 == e.b2) c.dropFixture();
    world_->DestroyBody(e.b2);
    e.b2 = nullptr;
}

void PhysicsSystem::releaseFixture(ColliderEntry& e) {
    // Destroying a collider's own body takes its fixture along; a fixture on a shared body goes
    // alone, and that body must then be weighed again. With neither, only the entry is reset, so a
    // repeated call changes nothing.
    if (e.ownBody) {
        world_->DestroyBody(e.b2);
    } else if (e.fixture) {
        e.b2->DestroyFixture(e.fixture);
        if (BodyEntry* host = bodyEntry(e.b2)) host->massDirty = true;
    }
    e.dropFixture();
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsSystem::fixedStep() {
    syncBodies();
    syncColliders();
    for (auto& e : bodies_)
        if (e.b2) beforeStep(e);
    world_->Step(kStep, kVelocityIterations, kPositionIterations);
    for (auto& e : bodies_)
        if (e.b2) afterStep(e);
    dispatchContacts(contactEvents());
}

void PhysicsSystem::syncBodies() {
    std::erase_if(bodies_, [&](BodyEntry& e) {
        if (e.ref) return false;
        destroyBody(e);
        return true;
    });
    for (auto& e : bodies_) {
        RigidBody2D& rb = *e.body;
        WorldPose wp = worldPose(rb.object());
        Pose pose{wp.position.xy(), wp.angle()};
        // A hidden, sceneless or non-finite body leaves Box2D but keeps its entry, so it comes
        // back once its pose is usable.
        if (!rb.object().scene() || !wp.active || !finite(pose.position) ||
            !std::isfinite(pose.angle)) {
            destroyBody(e);
            continue;
        }
        e.scale = wp.scale;
        if (!e.b2) {
            b2BodyDef def;
            def.position = toB2(pose.position);
            def.angle = pose.angle;
            e.b2 = world_->CreateBody(&def);
            e.pose = pose;
            e.massDirty = true;
            // A new Box2D body starts at rest. Marking both velocities as set makes beforeStep
            // hand over the stored ones, so a body hidden and shown again goes on at its old
            // speed.
            rb.velocitySet_ = rb.angularVelocitySet_ = true;
        } else if (pose != e.pose) {
            // The pose differs from the last one exchanged, so code moved the object. SetTransform
            // does not wake a sleeping body, hence the next call.
            e.b2->SetTransform(toB2(pose.position), pose.angle);
            e.b2->SetAwake(true);
            e.pose = pose;
        }
        b2BodyType type = toB2(rb.type_);
        bool fixedRotation = rb.frozen(Constraints::FreezeRotation);
        // A new body starts as static, Box2D's default, and gets its type here. Both setters make
        // Box2D weigh the body again by area, so the mass has to be put back.
        if (e.b2->GetType() != type || e.b2->IsFixedRotation() != fixedRotation) {
            e.b2->SetType(type);
            e.b2->SetFixedRotation(fixedRotation);
            e.massDirty = true;
        }
        e.b2->SetGravityScale(rb.gravityScale_);
    }
}

void PhysicsSystem::syncColliders() {
    for (auto& e : colliders_)
        if (!e.ref) releaseFixture(e);
    std::erase_if(colliders_, [](const ColliderEntry& e) { return !e.ref; });

    std::unordered_map<const Object*, BodyEntry*> hosts;
    for (auto& b : bodies_)
        if (b.b2) hosts.try_emplace(&b.body->object(), &b);
    anyTrigger_ = anyHosted_ = false;

    for (auto& e : colliders_) {
        Collider2D& c = *e.collider;
        const Object& o = c.object();
        WorldPose wp = worldPose(o);
        e.live = o.scene() && c.enabled() && wp.active;
        BodyEntry* host = nullptr;
        // The nearest object upwards with a body in Box2D wins, starting with the collider's own.
        // A body that syncBodies took out is not in the map and is passed over.
        for (const Object* p = &o; e.live && p && !host; p = p->parent())
            if (auto it = hosts.find(p); it != hosts.end()) host = it->second;
        e.host = host;
        if (e.live) e.bounds = c.boundsAt(wp);
        anyTrigger_ = anyTrigger_ || (e.live && c.isTrigger());
        anyHosted_ = anyHosted_ || host;
        if (!e.live || c.isTrigger()) {
            releaseFixture(e);
            continue;
        }
        // Measured in the host's frame, the outline stays the same while the body moves. It
        // changes, and forces a new fixture, when a child shifts against its host or a scale
        // changes.
        Outline outline =
            host ? c.outlineIn(host->body->object(), host->scale) : c.outlineIn(o, wp.scale);
        Pose pose{wp.position.xy(), host ? 0 : wp.angle()};
        // Gaining, losing or changing a host forces a rebuild even when the outline is equal.
        bool sameBody = host ? e.b2 == host->b2 && !e.ownBody : e.ownBody;
        if (e.fixture && sameBody && outline == e.outline) {
            if (e.ownBody && pose != e.pose) {
                e.b2->SetTransform(toB2(pose.position), pose.angle);
                e.pose = pose;
                wakeBodiesOver(*e.fixture);
            }
            continue;
        }
        releaseFixture(e);
        if (!solidEnough(outline) || (!host && !finite(pose.position))) continue;
        if (host) {
            e.b2 = host->b2;
            host->massDirty = true;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(pose.position);
            def.angle = pose.angle;
            e.b2 = world_->CreateBody(&def);
            e.ownBody = true;
            e.pose = pose;
        }
        e.fixture = createFixture(*e.b2, outline, c);
        e.outline = outline;
    }
    // Weighed once per body, after all fixture changes, because adding or destroying a fixture
    // makes Box2D reset the mass.
    for (auto& b : bodies_)
        if (b.b2 && b.massDirty) applyMass(b);
}

// A collider without a body is moved by code as a static body, and Box2D wakes nothing for
// that: a body asleep where it arrives must be woken or the two never touch.
void PhysicsSystem::wakeBodiesOver(const b2Fixture& fixture) {
    struct Waker : b2QueryCallback {
        const b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = fixture.GetBody();
    world_->QueryAABB(&waker, fixture.GetAABB(0));
}

// Box2D weighs fixtures by their area; the body's mass is set on top, keeping the balance.
void PhysicsSystem::applyMass(BodyEntry& e) {
    e.massDirty = false;
    if (e.b2->GetType() != b2_dynamicBody) return;
    // A fresh weighing gives the centre and the inertia for density 1. A 2 by 3 box weighs 6; for
    // a mass of 12 its inertia is doubled, since inertia grows in proportion to mass.
    e.b2->ResetMassData();
    b2MassData md;
    e.b2->GetMassData(&md);
    float mass = e.body->mass_;
    md.I *= mass / md.mass;
    md.mass = mass;
    e.b2->SetMassData(&md);
}

void PhysicsSystem::beforeStep(BodyEntry& e) {
    RigidBody2D& rb = *e.body;
    // Only a velocity set by code is sent; otherwise Box2D keeps its own, with what collisions and
    // gravity did to it.
    if (rb.velocitySet_) e.b2->SetLinearVelocity(toB2(rb.velocity_));
    // Box2D keeps a spin given to a body that may not turn: it would turn anyway.
    if (rb.frozen(Constraints::FreezeRotation))
        e.b2->SetAngularVelocity(0);
    else if (rb.angularVelocitySet_)
        e.b2->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    // The true flag wakes a sleeping body, so a zero force is not applied. The sum is cleared
    // afterwards: a push lasts one step.
    if (rb.force_ != Vec2{}) e.b2->ApplyForceToCenter(toB2(rb.force_), true);
    rb.force_ = {};
    // Frozen axes lose their speed after any set velocity was sent. Gravity and forces act inside
    // Step, so afterStep has to correct these axes again.
    b2Vec2 v = e.b2->GetLinearVelocity();
    if (rb.frozen(Constraints::FreezePositionX)) v.x = 0;
    if (rb.frozen(Constraints::FreezePositionY)) v.y = 0;
    if (v != e.b2->GetLinearVelocity()) e.b2->SetLinearVelocity(v);
}

void PhysicsSystem::afterStep(BodyEntry& e) {
    RigidBody2D& rb = *e.body;
    // Collisions may still nudge a frozen axis: put it back.
    b2Vec2 at = e.b2->GetPosition();
    b2Vec2 v = e.b2->GetLinearVelocity();
    // e.pose still holds the pose from before the step, so a frozen axis returns exactly to where
    // it started.
    if (rb.frozen(Constraints::FreezePositionX)) at.x = e.pose.position.x, v.x = 0;
    if (rb.frozen(Constraints::FreezePositionY)) at.y = e.pose.position.y, v.y = 0;
    if (at != e.b2->GetPosition()) e.b2->SetTransform(at, e.b2->GetAngle());
    if (v != e.b2->GetLinearVelocity()) e.b2->SetLinearVelocity(v);
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = e.b2->GetAngularVelocity() * kRadToDeg;

    Pose now{{at.x, at.y}, e.b2->GetAngle()};
    e.moved = now != e.pose;
    if (!e.moved) return;
    Object& o = rb.object();
    o.setPosition({now.position.x, now.position.y, o.position().z});
    // Only the turn made in this step is applied, in front of the present rotation, so tilts about
    // other axes survive: going from 0.1 to 0.3 radians turns the object by about 11.5 degrees.
    if (now.angle != e.pose.angle)
        o.setRotation(Quat::axisAngle({0, 0, 1}, (now.angle - e.pose.angle) * kRadToDeg) *
                      o.rotation());
    // What the object reads back is what the next step compares with, so that only code moving
    // the object counts as a teleport.
    WorldPose wp = worldPose(o);
    e.pose = {wp.position.xy(), wp.angle()};
}

std::vector<ContactEvent> PhysicsSystem::contactEvents() {
    std::vector<ContactEvent> events;
    auto both = [&](ContactKind kind, Collider2D* a, Collider2D* b) {
        events.push_back({kind, Ref<Collider2D>(a), Ref<Collider2D>(b)});
        events.push_back({kind, Ref<Collider2D>(b), Ref<Collider2D>(a)});
    };
    for (auto [a, b] : contacts_->begun) both(ContactKind::CollisionEnter, a, b);
    contacts_->begun.clear();

    // Without a trigger, or without a body, no pair can stand. Only bodies move in a step.
    std::vector<OverlapItem> items;
    if (anyTrigger_ && anyHosted_)
        for (auto& e : colliders_) {
            if (!e.live) continue;
            // The bounds taken in syncColliders still hold unless the host moved, so only those
            // are worked out again.
            if (e.host && e.host->moved)
                e.bounds = e.collider->boundsAt(worldPose(e.collider->object()));
            items.push_back(
                {e.collider, e.bounds, e.host ? e.host->body : nullptr, e.collider->isTrigger()});
        }
    // Runs even with an empty list: when the last trigger is switched off, the standing pairs must
    // still come out as exits.
    auto changes = triggers_.update(items);
    for (auto& p : changes.exited) both(ContactKind::TriggerExit, p.a, p.b);
    for (auto& p : changes.entered) both(ContactKind::TriggerEnter, p.a, p.b);
    return events;
}

}  // namespace tn
