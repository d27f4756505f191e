#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// Ends play time gently. Once the play clock (play_clock.h) says the time is up, it waits for a
// moment between two steps of play: no finger on the screen, no scene change under way (a scene
// asked for, the screen fader not clear) and nothing of the scene in the middle of a step (no
// `StepInHand` of it says so: a thing held, a repair or mini-game open, a step still moving).
// Then the rest screen (a clone of `restScreen`) lies over the scene under `canvas`, and the
// scene sleeps under it: its behaviours switched off, game time stopped, the menu music and the
// room's loop quiet. When a grown-up lets play go on, the scene wakes as it was, with all its
// progress. One in each scene where play can rest; the loading screen has none, so a rest due
// there comes in the next scene.
class RestTime : public Behaviour {
    TN_BEHAVIOUR_CLASS(RestTime)
public:
    Ref<Object> canvas;      // the scene's UI: the rest screen goes on top of it
    Ref<Object> restScreen;  // the rest screen's template
    int timeLeft = -1;       // whole seconds of play left, 0 once up; -1 while play time is off
    bool resting = false;    // the rest screen is up

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    bool betweenSteps() const;
    void rest();
    void wakeScene();
    // The time scale and the music as they were before the rest.
    void restore();

    Ref<Object> shown_;                   // the rest screen's clone
    std::vector<Ref<Behaviour>> asleep_;  // what the rest switched off
    double timeScaleBefore_ = 1;
    bool musicWasOn_ = false;
};

}  // namespace tn
