#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

enum class BodyType { Dynamic, Kinematic, Static };

// Which motions a body is kept from, as flags.
enum class Constraints : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr Constraints operator|(Constraints a, Constraints b) {
    return Constraints(unsigned(a) | unsigned(b));
}
constexpr Constraints operator&(Constraints a, Constraints b) {
    return Constraints(unsigned(a) & unsigned(b));
}

// Moves its object by the physics step. The colliders on its object, and on children without a
// body of their own, are its shape. Values set here reach the simulation at the next step; the
// velocities read back are those of the last step.
class RigidBody2D : public ComponentOf<RigidBody2D> {
public:
    static constexpr const char* kTypeName = "Rigidbody2D";

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type) { type_ = type; }
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float mass() const { return mass_; }
    void setMass(float mass);  // kept when not above zero
    Constraints constraints() const { return constraints_; }
    void setConstraints(Constraints c) { constraints_ = c & Constraints::FreezeAll; }
    bool frozen(Constraints flag) const { return (constraints_ & flag) == flag; }
    // Pushes the body during the next step (world units, at its centre of mass).
    void addForce(Vec2 force);

protected:
    void onAttach() override;
    void onDetach() override;

private:
    friend class PhysicsSystem;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    Constraints constraints_ = Constraints::None;
    Vec2 force_;
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
};

}  // namespace tn
