#pragma once
#include "engine/core/system.h"

namespace tn {

// How the screwdriver's handle may turn and how far it has: the kitchen's own state that
// outlives its scene, held by the engine (`engine().system<HandleTurns>()`).
class HandleTurns : public System {
public:
    bool anticlockwise = true;  // the handle unscrews; false while tightening
    int turnCount = 0;          // frames the handle turned the allowed way since the last turn
};

}  // namespace tn
