#pragma once

namespace tn {

// An engine service ticked at fixed points of the frame (physics, tweens, input, drawing...).
// Systems are created on first use through Engine::system<T>().
class System {
public:
    virtual ~System() = default;
    // Lower runs first within each hook.
    virtual int order() const { return 0; }
    virtual void beginFrame() {}     // input of this frame is latched; before the fixed steps
    virtual void fixedStep() {}      // after the behaviours' fixed update, once per step
    virtual void beforeUpdate() {}   // after the fixed steps: pointer events, clicks
    virtual void afterRoutines() {}  // after routines resumed: tweens advance
    virtual void afterLateUpdate() {}
    virtual void endFrame() {}        // after destroys and scene change: overlays, pumps
    virtual void sceneUnloading() {}  // the active scene is about to be destroyed
    virtual void sceneStarted() {}    // a new scene is active
};

}  // namespace tn
