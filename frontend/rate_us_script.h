#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "shell/parental_gate.h"

namespace tn {

// The rate-us pop-up: shown on entering its scene every few visits while the game has not
// been rated and the device is online; the visits still to skip (`iterationCounter`) are kept
// in the game state for this run of the game. Rating opens the game's page in the store app, after
// the parental gate; later skips the next few visits.
class RateUsScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(RateUsScript)
public:
    Ref<Image> blackTexture;  // dims, and takes the touches meant for what lies below
    Ref<Object> rateUsPopUp;
    bool isCounterBased = false;  // show by the visit counter when the scene starts
    std::string rateUsLink;       // the game's store identifier
    int afterHowMuchIteration = 4;
    Ref<ParentalGate> parentalGate;  // asked before the store opens
    // When set, a visit that asks waits until this object shows (a room's first step done),
    // and then `showAfterSeconds` of game time more.
    Ref<Object> showAfter;
    float showAfterSeconds = 1.5f;

    void start() override;
    void update() override;
    // A pop-up that goes with its scene takes its pause and its flag with it.
    void onDestroy() override;

    void showRateUsPopUp();
    void hideRateUs();
    void rateUsButton();
    void willRateUsLaterButton();

private:
    void showPopUp();
    void rated();
    Routine showSoon();

    bool up_ = false;   // this pop-up set `rateUsActive`
    bool due_ = false;  // this visit asks once `showAfter` shows
};

}  // namespace tn
