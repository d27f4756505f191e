#pragma once
#include "rooms/core/room_controller.h"

namespace tn {

// The washroom: the geyser repair and the platformer mini-game. It has no cupboards to watch:
// its placing hints show only while an object is held. Its mini-game can be played again.
class WashroomScript : public RoomController {
    TN_BEHAVIOUR_CLASS(WashroomScript)
public:
    static constexpr RoomRules kRules{
        .roomNumber = 4,
        .repairFlagName = "repairGeyser",
        .hasCupboards = false,
        .pickShowsPlacingHints = true,
        .dropHidesPlacingHints = true,
        .dropStandsUpright = true,
        .fullArea = FullArea::Hint,
        .repairRelease = {.returns = true, .animatorOn = true},
        .miniGameRelease = {.ignored = true},
        .miniGameRepeats = true,
        .forgetsPopUpOnClose = true,
        .levelEndFreesTouch = true,
    };

    Ref<Object> homeButton;  // shown with `button` when the level is over

    void update() override;

protected:
    const RoomRules& rules() const override { return kRules; }
    void repairPopUpClosed() override;
    void miniGamePopUpClosed() override;
    void levelEnded() override;
};

}  // namespace tn
