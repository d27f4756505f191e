/*
 * Clears the shared gameStart flag when the ball hits anything not named kGround;
 * LoungeScript::watchRun() polls that flag and calls gameOver().
 */
#include "rooms/lounge/collision_script.h"

#include "engine/physics/collider_2d.h"
#include "rooms/lounge/lounge_script.h"
#include "shell/game_state.h"

namespace tn {

void CollisionScript::describe(ClassBuilder<CollisionScript>& /*c*/) {}
TN_REGISTER_BEHAVIOUR(CollisionScript);

void CollisionScript::onCollisionEnter(Collider2D& other) {
    if (other.object().name != kGround) engine().system<GameState>().hurdles.gameStart = false;
}

}  // namespace tn
