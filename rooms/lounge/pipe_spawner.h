#pragma once
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// On the hurdle source `obstacles`: while switched on, makes a hurdle every `maxTime` seconds,
// 6.77 units to its right at a random height, and lists it with the lounge's controller.
class PipeSpawner : public Behaviour {
    TN_BEHAVIOUR_CLASS(PipeSpawner)
public:
    static constexpr float kAhead = 6.77f;     // a new hurdle's distance to the right
    static constexpr double kLifetime = 15.0;  // a timed hurdle is gone this long after

    float maxTime = 1;  // seconds between hurdles
    float timer = 0;    // seconds since the last hurdle
    Ref<Object> pipe;   // the hurdle template
    float height = 0;   // the largest vertical offset of a hurdle

    void update() override;

    // One hurdle now; the interval starts again from here.
    void spawnPipe();

private:
    // A clone of `pipe` at a random height, listed in the controller's `instHurdles`; none when
    // there is no template.
    Object* makeHurdle();
};

}  // namespace tn
