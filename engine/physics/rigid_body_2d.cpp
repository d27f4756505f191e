/*
 * Checks the values game code gives a rigid body and stores them for PhysicsSystem, which reads
 * the fields as a friend. Input that is not finite, or a mass not above zero, leaves the earlier
 * value in place.
 */
#include "engine/physics/rigid_body_2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace tn {
namespace {
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void RigidBody2D::setVelocity(Vec2 v) {
    if (!finite(v)) return;
    velocity_ = v;
    // Tells the step that this value came from code and not from its own read-back.
    velocitySet_ = true;
}

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    angularVelocitySet_ = true;
}

void RigidBody2D::setGravityScale(float scale) {
    if (std::isfinite(scale)) gravityScale_ = scale;
}

void RigidBody2D::setMass(float mass) {
    if (std::isfinite(mass) && mass > 0) mass_ = mass;
}

// Calls add up until a step uses the sum: (1, 0) and then (2, 0) push as (3, 0).
void RigidBody2D::addForce(Vec2 force) {
    if (finite(force)) force_ = force_ + force;
}

void RigidBody2D::onAttach() {
    if (Engine::exists()) Engine::current().system<PhysicsSystem>().add(*this);
}

void RigidBody2D::onDetach() {
    if (!Engine::exists()) return;
    if (auto* physics = Engine::current().findSystem<PhysicsSystem>()) physics->remove(*this);
}

}  // namespace tn
