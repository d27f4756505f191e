#include "rooms/washroom/washroom_script.h"

#include "engine/physics/collider_2d.h"

namespace tn {

void WashroomScript::describe(ClassBuilder<WashroomScript>& c) {
    describeBase(c);
    c.field("homeButton", &WashroomScript::homeButton);
}
TN_REGISTER_BEHAVIOUR(WashroomScript);

void WashroomScript::update() {
    if (!popUp) {
        dispatchTouch();
        checkLevelEnd();
    } else if (inRepairPopUp()) {
        dispatchTouch();
    }
}

void WashroomScript::repairPopUpClosed() {
    if (toRepairObject) {
        if (auto* collider = toRepairObject->get<Collider2D>()) collider->setEnabled(false);
    }
    toRepairObject.reset();
    animateObjectsToPlace(true);
}

void WashroomScript::miniGamePopUpClosed() {
    enableDoors(true);
}

void WashroomScript::levelEnded() {
    show(homeButton, true);
}

}  // namespace tn
