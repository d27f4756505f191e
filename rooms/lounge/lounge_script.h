#pragma once
#include "rooms/core/room_controller.h"

namespace tn {

// The lounge: the door repair and the hurdle-jump mini-game. Its mini-game opens without a
// dialogue box and can be played again, also after the level is over.
class LoungeScript : public RoomController {
    TN_BEHAVIOUR_CLASS(LoungeScript)
public:
    static constexpr RoomRules kRules{
        .roomNumber = 1,
        .repairFlagName = "repairDoor",
        .pickShowsPlacingHints = true,
        .dropHidesPlacingHints = true,
        .fullArea = FullArea::NamedHint,
        .namedHintAreas = {"placingObject", "placingObject 5", "placingObject 6"},
        .placingEndClearsHints = true,
        .releaseClearsHoldItem = false,
        .repairRelease = {},
        .miniGameRelease = {},
        .miniGameDialogue = false,
        .miniGameRepeats = true,
        .levelEndFreesTouch = true,
    };

    void update() override;

protected:
    const RoomRules& rules() const override { return kRules; }
    void roomStarted() override;
    void repairPopUpClosed() override;
};

}  // namespace tn
