#pragma once
#include <vector>

#include "rooms/core/room_controller.h"

namespace tn {

// The bedroom: the air-conditioner repair and the shirt mini-game. It is the one room that
// puts each object into the area its tag names.
class BedroomScript : public RoomController {
    TN_BEHAVIOUR_CLASS(BedroomScript)
public:
    static constexpr RoomRules kRules{
        .roomNumber = 2,
        .repairFlagName = "repairAC",
        .repairRelease = {},
        .miniGameRelease = {},
    };

    std::vector<Ref<Object>> clothes;  // the first is shown when clothes are put away

    void update() override;

protected:
    const RoomRules& rules() const override { return kRules; }
    void roomStarted() override;
    bool accepts(const Object& held, const Object& area) const override;
    void objectPlaced(Object& placed, const Object& area, size_t slot) override;
    void repairPopUpOpened() override;
    void repairPopUpClosed() override;
    DoorAnswer doorMoved(const DoorReport& report, DoorRoom& room) override;
};

}  // namespace tn
