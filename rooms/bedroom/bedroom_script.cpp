/*
 * Ties the bedroom's members to the names they are registered under, runs the room's steps in
 * `update`, and settles which area takes a held object and what becomes of it there. `accepts`
 * answers from a fixed table of tags and area names, and `objectPlaced` deals with the object once
 * it is down.
 */
#include "rooms/bedroom/bedroom_script.h"

#include <string_view>

namespace tn {

namespace {

// Which area takes which kind of object, by the object's tag.
struct Match {
    std::string_view tag;
    std::string_view area;
};
constexpr Match kMatches[] = {
    {"clothes", "PlacingObject 10"},
    {"item", "PlacingObject"},
    {"shoes", "PlacingObject 1"},
};

}  // namespace

void BedroomScript::describe(ClassBuilder<BedroomScript>& c) {
    using B = BedroomScript;
    describeBase(c);
    // The strings are what is registered, so they stay as they are when a member is renamed;
    // `ExitWirePopUp` already differs from its method in its capital. Calling that one fires
    // `wiresMended_`, which `repairSequence` waits on before it brings the lid back.
    c.field("clothes", &B::clothes)
        .field("smokePS", &B::smokePS)
        .field("blower", &B::blower)
        .field("compressorLid", &B::compressorLid)
        .field("fanNet", &B::fanNet)
        .field("brokenFan", &B::brokenFan)
        .field("newFan", &B::newFan)
        .field("fanArea", &B::fanArea)
        .field("fanNetArea", &B::fanNetArea)
        .field("compressorLidArea", &B::compressorLidArea)
        .field("wireObject", &B::wireObject)
        .field("wirePopUp", &B::wirePopUp)
        .field("brokenWire", &B::brokenWire)
        .field("rightWire", &B::rightWire)
        .field("newWire", &B::newWire)
        .field("wireIndicators", &B::wireIndicators)
        .field("minX", &B::minX)
        .field("maxX", &B::maxX)
        .fields(&B::repair)
        .field("lidSound", &B::lidSound)
        .field("netSound", &B::netSound)
        .field("fanSound", &B::fanSound)
        .field("paintSound", &B::paintSound)
        .field("shirt", &B::shirt)
        .field("blueShirtSprite", &B::blueShirtSprite)
        .field("purpleShirtSprite", &B::purpleShirtSprite)
        .field("greenShirtSprite", &B::greenShirtSprite)
        .field("tapArea", &B::tapArea)
        .field("tapAreaR", &B::tapAreaR)
        .field("minigameIndicators", &B::minigameIndicators)
        .field("minigameIndicatorsR", &B::minigameIndicatorsR)
        .method("ExitWirePopUp", &B::exitWirePopUp)
        .method("nextShirt", &B::nextShirt)
        .method("resetValues", &B::resetValues);
}
TN_REGISTER_BEHAVIOUR(BedroomScript);

// Touches go first, so the three steps after them work on what a touch changed in the same call.
void BedroomScript::update() {
    dispatchTouch();
    checkLevelEnd();
    placingStep();
    idleHintStep();
}

// "LevelPassed" is written at the level's end, as in every room: a room only entered is not
// finished.
void BedroomScript::roomStarted() {
    repair = {};
}

// Whole names are compared: shoes go to "PlacingObject 1" and are refused by "PlacingObject 10". A
// tag not in the table is accepted nowhere.
bool BedroomScript::accepts(const Object& held, const Object& area) const {
    for (const Match& m : kMatches)
        if (held.tag == m.tag && area.name == m.area) return true;
    return false;
}

// Placed clothes are hidden and entry 0 of `clothes` is shown instead, whatever the slot; other
// objects stay as they are and get a log line.
void BedroomScript::objectPlaced(Object& placed, const Object& area, size_t slot) {
    if (placed.tag == "clothes") {
        placed.setActive(false);
        showAt(clothes, 0, true, "clothes");
        return;
    }
    Log::line(std::to_string(slot) + " " + std::to_string(area.childCount()));
}

}  // namespace tn
