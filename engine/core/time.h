#pragma once
#include <cstdint>

namespace tn {

// Frame clock. Game time follows the time scale; real time does not.
struct Time {
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxDelta = 0.1;
    // Fixed steps one frame runs at most (a frame of 0.1 s at time scale 1 runs 5).
    static constexpr int kMostFixedSteps = 100;

    double timeScale = 1.0;
    double deltaTime = 0;          // scaled delta of this frame
    double unscaledDeltaTime = 0;  // real delta of this frame (capped)
    double time = 0;               // game time at the start of this frame
    double unscaledTime = 0;       // real time since the engine started
    double fixedTime = 0;          // game time of the current fixed step
    uint64_t frameCount = 0;       // frames run so far, this one included
    bool inFixedStep = false;
    // The app has no focus or is in the background: its host holds the game still.
    bool inBackground = false;
};

}  // namespace tn
