#pragma once
#include "rooms/core/room_controller.h"

namespace tn {

// The kitchen: the cupboard-hinge repair and the plate mini-game. Touches wait at scene start
// until the rate-us pop-up is gone.
class KitchenScript : public RoomController {
    TN_BEHAVIOUR_CLASS(KitchenScript)
public:
    static constexpr RoomRules kRules{
        .roomNumber = 3,
        .repairFlagName = "repairDoor",
        .stopAtStart = true,
        .soapMakesDirtTrigger = true,
        .repairRelease = {.returns = true, .animatorOn = true},
        .miniGameRelease = {.returns = false},
        .closeWaitsLonger = true,
    };

    bool justOnce = false;  // touches were freed once the rate-us pop-up was gone

    void update() override;

protected:
    const RoomRules& rules() const override { return kRules; }
    void roomStarted() override;
    void repairPopUpClosed() override;
    void miniGamePopUpClosed() override;
    DoorAnswer doorMoved(const DoorReport& report, DoorRoom& room) override;
};

}  // namespace tn
