/*
 * Slides its object left by speed times the frame's time: 3 over 0.02 s moves it 0.06.
 */
#include "rooms/lounge/move.h"

#include "engine/core/engine.h"

namespace tn {

void Move::describe(ClassBuilder<Move>& c) {
    c.field("speed", &Move::speed);
}
TN_REGISTER_BEHAVIOUR(Move);

void Move::update() {
    float step = speed * static_cast<float>(engine().time.deltaTime);
    object().translate({-step, 0, 0});
}

}  // namespace tn
