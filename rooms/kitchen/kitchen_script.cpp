#include "rooms/kitchen/kitchen_script.h"

#include "shell/game_state.h"

namespace tn {

void KitchenScript::describe(ClassBuilder<KitchenScript>& c) {
    describeBase(c);
    c.field("justOnce", &KitchenScript::justOnce);
}
TN_REGISTER_BEHAVIOUR(KitchenScript);

void KitchenScript::update() {
    dispatchTouch();
    checkLevelEnd();
    placingStep();
    // Touches wait while the rate-us pop-up is up at scene start.
    if (!justOnce && !engine().system<GameState>().flags.rateUsActive) {
        stop = false;
        justOnce = true;
    }
}

void KitchenScript::roomStarted() {
    cleaningCounter = 0;
}

void KitchenScript::repairPopUpClosed() {
    show(toRepairObject, false);
    toRepairObject.reset();
}

void KitchenScript::miniGamePopUpClosed() {
    minigameObject.reset();
}

}  // namespace tn
