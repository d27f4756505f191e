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

    // ---- the air conditioner's repair ----
    Ref<ParticleSystem> smokePS;  // from the broken unit, until the repair ends
    Ref<Object> blower;           // the working unit's air stream
    Ref<Object> compressorLid;    // "lid"; none once put back
    Ref<Object> fanNet;           // "net"; none once put back
    Ref<Object> brokenFan;
    Ref<Object> newFan;  // "newFan", waiting out of view; none once placed
    Ref<Object> fanArea, fanNetArea, compressorLidArea;
    Ref<Object> wireObject;  // the wiring spot, shown once the net is back
    Ref<Object> wirePopUp;
    // Parallel: entry i of each belongs to the same wire; a mended wire leaves all four.
    std::vector<Ref<Object>> brokenWire, rightWire, newWire, wireIndicators;
    float minX = 0, maxX = 0;  // where a held wire may slide
    // How far the repair has come, as the content sees it; it starts over with the level.
    struct RepairState {
        bool removeLid = true, removeNet = true;  // a tap takes it off (else it is dragged back)
        bool useLid = true, useNet = false, useBrokenFan = false;
        bool repairWire = false;  // the wire pop-up is open
        int index = 0;            // the held wire's place in `brokenWire`
        static constexpr auto fields() {
            using S = RepairState;
            return std::tuple{named("removeLid", &S::removeLid),
                              named("removeNet", &S::removeNet),
                              named("useLid", &S::useLid),
                              named("useNet", &S::useNet),
                              named("useBrokenFan", &S::useBrokenFan),
                              named("repairWire", &S::repairWire),
                              named("index", &S::index)};
        }
    } repair;
    ClipRef lidSound, netSound;  // the lid, the net taken off
    ClipRef fanSound;            // the new fan starts in its place

    // ---- the shirt game ----
    std::vector<Ref<Object>> shirt;  // in order of play; the first is in play
    // The colour series of "Shirt 1", "Shirt 2" and "Shirt 3", used up tap by tap.
    std::vector<SpriteRef> blueShirtSprite, purpleShirtSprite, greenShirtSprite;
    std::vector<Ref<Object>> tapArea, tapAreaR;  // spots in tapping order, and the full copy
    std::vector<Ref<Object>> minigameIndicators, minigameIndicatorsR;
    ClipRef paintSound;  // the colour spreads one part further

    void update() override;

    // The last wire is mended: a second later its pop-up closes and the lid comes back.
    void exitWirePopUp();
    // Takes the finished shirt away and brings the next.
    void nextShirt();
    // The spots and their hints start over for the next shirt.
    void resetValues();

protected:
    const RoomRules& rules() const override { return kRules; }
    void roomStarted() override;
    bool accepts(const Object& held, const Object& area) const override;
    void objectPlaced(Object& placed, const Object& area, size_t slot) override;
    DoorAnswer doorMoved(const DoorReport& report, DoorRoom& room) override;

    // repair (bedroom_repair.cpp)
    void repairPopUpOpened() override;
    Routine repairSequence() override;
    Object* repairStepTarget() const override;
    bool roomHintShows() const override;
    void repairPopUpTouchBegin() override;
    Vec3 followPoint(const Object& held) const override;
    bool dragOther(Object& held) override;
    void releasedInPopUp(Object& held) override;
    void repairPopUpClosed() override;

    // shirt game (shirt_minigame.cpp)
    void miniGamePopUpTouchBegin() override;
    void dialogueBoxHidden() override;
    void hideRoomHints() override;

private:
    void takeOffStarts();
    void pickWire();
    void mendWire(Object& wire);

    std::vector<SpriteRef>* seriesOf(const Object& inPlay);
    Routine shirtLeaves();

    RoutineSignal wiresMended_;   // the last wire is mended
    bool shirtArriving_ = false;  // the next shirt slides in: its hint waits for the slide's end
};

}  // namespace tn
