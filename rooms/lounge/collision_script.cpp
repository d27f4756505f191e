/*
 * Clears the hurdle run's gameStart flag, held by the engine, when this object hits anything not
 * named kGround.
 */
#include "rooms/lounge/collision_script.h"

#include "engine/physics/collider_2d.h"
#include "rooms/lounge/lounge_script.h"

namespace tn {

void CollisionScript::describe(ClassBuilder<CollisionScript>& /*c*/) {}
TN_REGISTER_BEHAVIOUR(CollisionScript);

void CollisionScript::onCollisionEnter(Collider2D& other) {
    if (other.object().name != kGround) engine().system<HurdleRun>().gameStart = false;
}

}  // namespace tn
