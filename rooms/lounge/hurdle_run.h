#pragma once
#include "engine/core/system.h"

namespace tn {

// The hurdle jump's scores and whether a run is under way: the lounge's own state that outlives
// its scene, held by the engine (`engine().system<HurdleRun>()`) from the lounge's first use of
// it to the end of the run.
class HurdleRun : public System {
public:
    int score = 0;           // points of the current run
    int bestScore = 0;       // the best run so far
    bool gameStart = false;  // a run is under way and the ball hit nothing
};

}  // namespace tn
