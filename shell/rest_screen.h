#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "shell/parental_gate.h"

namespace tn {

// The screen of the rest when play time is up (rest_time.h): the bluebird asleep in its nest
// under the night sky, a lullaby, and nothing a child can use to play on. One small button
// opens the grown-ups' check (`gate`), and so does the back key; once it is passed `choice`
// shows the grown-up's two ways: play on (the period's time again) or close the game, and a
// close button that leaves the rest as it is. The
// bird breathes and its sleep marks drift up in real time, since the game's time stands still.
class RestScreen : public Behaviour {
    TN_BEHAVIOUR_CLASS(RestScreen)
public:
    Ref<ParentalGate> gate;
    Ref<Object> choice;                   // play on / close the game, after the check
    Ref<Object> mascot;                   // breathes slowly
    std::vector<Ref<Object>> sleepMarks;  // rise from it one after another and fade

    void start() override;
    void update() override;

    // Bound to the grown-ups' button: the check, then the choice.
    void grownUps();
    // Bound to the choice's buttons; nothing before the check is passed.
    void playOn();
    void closeGame();
    // Bound to the choice's close button (and the back key): the choice goes, the rest stays,
    // and the check asks again before the next choice.
    void keepResting();

private:
    void passed();
    void animate(double seconds);

    bool passed_ = false;
    Vec3 mascotScale_{1, 1, 1};
    std::vector<Vec3> markPlaces_;
};

}  // namespace tn
