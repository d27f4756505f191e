#include "rooms/lounge/lounge_script.h"

#include "engine/core/engine.h"

namespace tn {

void LoungeScript::describe(ClassBuilder<LoungeScript>& c) {
    describeBase(c);
}
TN_REGISTER_BEHAVIOUR(LoungeScript);

void LoungeScript::update() {
    dispatchTouch();
    checkLevelEnd();
    placingStep();
}

void LoungeScript::roomStarted() {
    a = 0;
    Engine::current().time.timeScale = 1;
}

void LoungeScript::repairPopUpClosed() {
    animateObjectsToPlace(true);
}

}  // namespace tn
