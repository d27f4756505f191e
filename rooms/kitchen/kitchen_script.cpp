/*
 * Runs the kitchen frame by frame and routes drags to whichever pop-up is open. Each update
 * handles touches first, then drops a due plate-game item, then takes the level-end, placing and
 * idle-hint steps. The repair and plate-game progress starts afresh with the room, but the
 * handle's direction lives in an engine system, so it has to be set back explicitly.
 */
#include "rooms/kitchen/kitchen_script.h"

#include "engine/ui/image.h"
#include "rooms/kitchen/handle_turns.h"
#include "shell/game_state.h"

namespace tn {

void KitchenScript::describe(ClassBuilder<KitchenScript>& c) {
    using K = KitchenScript;
    describeBase(c);
    // The quoted names stand apart from the members: itemDue is registered as "startInstantating",
    // so renaming a member leaves its registered name alone.
    c.field("justOnce", &K::justOnce)
        .field("oldHinge", &K::oldHinge)
        .field("oldScrews", &K::oldScrews)
        .field("oldScrewIndicator", &K::oldScrewIndicator)
        .field("newHinge", &K::newHinge)
        .field("newHingeArea", &K::newHingeArea)
        .field("screwSet", &K::screwSet)
        .field("newScrews", &K::newScrews)
        .field("screwAreas", &K::screwAreas)
        .field("screwIndicator", &K::screwIndicator)
        .field("newScrewsR", &K::newScrewsR)
        .field("screwAreasR", &K::screwAreasR)
        .field("screwIndicatorR", &K::screwIndicatorR)
        .field("screwdriver", &K::screwdriver)
        .field("screwdriverCollider", &K::screwdriverCollider)
        .field("screwdriverFrontView", &K::screwdriverFrontView)
        .field("rotationIndicator", &K::rotationIndicator)
        .field("fixedDoor", &K::fixedDoor)
        .field("screwSound", &K::screwSound)
        .fields(&K::repair)
        .field("screwTemp", &K::screwTemp)
        .field("items", &K::items)
        .field("plates", &K::plates)
        .field("greenSortingOrder", &K::greenSortingOrder)
        .field("pinkSortingOrder", &K::pinkSortingOrder)
        .field("brownSortingOrder", &K::brownSortingOrder)
        .field("barImage", &K::barImage)
        .field("barFillImage", &K::barFillImage)
        .field("fillAmount", &K::fillAmount)
        .field("differenceAmount", &K::differenceAmount)
        .field("minX", &K::minX)
        .field("maxX", &K::maxX)
        .field("maxY", &K::maxY)
        .field("delayTime", &K::delayTime)
        .field("bombSound", &K::bombSound)
        .field("bombPS", &K::bombPS)
        .field("instantiatedItems", &K::instantiatedItems)
        .field("instantiatedGreenPlate", &K::instantiatedGreenPlate)
        .field("instantiatedPinkPlate", &K::instantiatedPinkPlate)
        .field("instantiatedBrownPlate", &K::instantiatedBrownPlate)
        .fields(&K::plateGame)
        .method("Next", &K::next)
        .method("bringObjects", &K::bringObjects)
        .method("resetValue", &K::resetValue)
        .method("delay", &K::delay);
}
TN_REGISTER_BEHAVIOUR(KitchenScript);

void KitchenScript::update() {
    dispatchTouch();
    // spawnItem clears itemDue and its delay sets it again after delayTime. barFull is tested too,
    // since a delay still running when the bar fills can set itemDue once more.
    if (!plateGame.barFull && plateGame.itemDue) spawnItem();
    checkLevelEnd();
    placingStep();
    // Touches wait while the rate-us pop-up is up at scene start.
    if (!justOnce && !engine().system<GameState>().flags.rateUsActive) {
        // Done once only: repeated each frame, it would undo every later stop that holds touches
        // back.
        stop = false;
        justOnce = true;
    }
    idleHintStep();
}

// A child who left in the middle of tightening finds the screwdriver unscrewing again, as its
// arrow shows.
void KitchenScript::roomStarted() {
    repair = {};
    plateGame = {};
    setAnticlockwise(true);
}

// next() reads this to tell whether the finished target is an old screw to hide or a hole to
// strike off.
bool KitchenScript::anticlockwise() const {
    return engine().system<HandleTurns>().anticlockwise;
}

void KitchenScript::setAnticlockwise(bool on) {
    engine().system<HandleTurns>().anticlockwise = on;
}

bool KitchenScript::dragOther(Object& held) {
    if (inMiniGamePopUp()) return catchOnPlate(held);
    if (!inRepairPopUp()) return false;
    // Anything else goes to dropInHole, which refuses what is not in newScrews, so the new hinge
    // is left to the sequence's dropOn.
    if (held.name == "screwdriver") return dragScrewdriver();
    return dropInHole(held);
}

// The arrow round the handle is not hidden here; next() does that when the turn is complete.
void KitchenScript::hideRoomHints() {
    showAll(oldScrewIndicator, false);
    showAll(screwIndicator, false);
}

}  // namespace tn
