#pragma once
#include <functional>

#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// The close-up screwdriver handle of the kitchen's repair: a finger that presses on it and
// circles it turns it, and the screw under it with it. Only frames that turn it the way of the
// moment count (anticlockwise to unscrew, clockwise to tighten); after `framesPerTurn` of them
// the screw is done and the kitchen's `Next` is called. The screw's squeak loops while it turns
// and stops when the finger stands still or goes the wrong way. The count outlives a lifted
// finger, so a turn may take several goes.
class handleRotation : public Behaviour {
    TN_BEHAVIOUR_CLASS(handleRotation)
public:
    static constexpr int kFramesPerTurn = 90;
    int framesPerTurn = kFramesPerTurn;  // counted frames that finish one screw

    float baseAngle = 0;  // the finger's angle less the handle's, taken at the press
    struct Squeak {
        bool looping = false;  // starts silent with the scene
        static constexpr auto fields() { return std::tuple{named("once", &Squeak::looping)}; }
    } squeak;
    Ref<Object> bolt;  // the screw that turns with the handle
    ClipRef nutSound;

    // Raised after the handle's own press, drag and release; for whoever wants to listen.
    std::function<void()> actionDownEvent, actionMoveEvent, actionUpEvent;

    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    void resetcount();
    // Frames turned the allowed way since the last finished turn; kept across scenes.
    int count() const;

private:
    // The finger's angle round the handle, degrees, in screen space.
    float fingerAngle() const;
    float handleAngle() const;
    void stopSqueak();
};

}  // namespace tn
