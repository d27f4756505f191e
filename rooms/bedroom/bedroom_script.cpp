#include "rooms/bedroom/bedroom_script.h"

#include <string_view>

#include "engine/services/services.h"
#include "shell/pref_keys.h"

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
    describeBase(c);
    c.field("clothes", &BedroomScript::clothes);
}
TN_REGISTER_BEHAVIOUR(BedroomScript);

void BedroomScript::update() {
    dispatchTouch();
    checkLevelEnd();
    placingStep();
}

void BedroomScript::roomStarted() {
    // Entering the bedroom already counts it as reached.
    Services::get().prefs().setInt(prefkeys::kLevelPassed, kRules.roomNumber);
}

bool BedroomScript::accepts(const Object& held, const Object& area) const {
    for (const Match& m : kMatches)
        if (held.tag == m.tag && area.name == m.area) return true;
    return false;
}

void BedroomScript::objectPlaced(Object& placed, const Object& area, size_t slot) {
    if (placed.tag == "clothes") {
        placed.setActive(false);
        showAt(clothes, 0, true, "clothes");
        return;
    }
    Log::line(std::to_string(slot) + " " + std::to_string(area.childCount()));
}

void BedroomScript::repairPopUpOpened() {
    showAt(repairingIndicators, 0, true, "repairingIndicators");
}

void BedroomScript::repairPopUpClosed() {
    toRepairObject.reset();
}

}  // namespace tn
