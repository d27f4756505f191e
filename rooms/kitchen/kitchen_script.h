#pragma once
#include <vector>

#include "engine/ui/image.h"
#include "rooms/core/minigame_ease.h"
#include "rooms/core/room_controller.h"

namespace tn {

// The kitchen: the cupboard-hinge repair with its turning screwdriver handle, and the plate
// mini-game. Touches wait at scene start until the rate-us pop-up is gone.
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

    // ---- the hinge repair ----
    Ref<Object> oldHinge;
    std::vector<Ref<Object>> oldScrews, oldScrewIndicator;  // parallel
    Ref<Object> newHinge;                                   // "hinge"; none once in its place
    Ref<Object> newHingeArea;
    Ref<Object> screwSet;  // carries the new screws into view
    std::vector<Ref<Object>> newScrews, screwAreas, screwIndicator;     // holes and hints parallel
    std::vector<Ref<Object>> newScrewsR, screwAreasR, screwIndicatorR;  // refills for tightening
    Ref<Object> screwdriver;
    Ref<Object> screwdriverCollider;   // its tip
    Ref<Object> screwdriverFrontView;  // the close-up handle, turned by the finger
    Ref<Object> rotationIndicator;     // the arrow round the handle; mirrored it turns left
    Ref<Object> fixedDoor;             // the mended door in the room
    ClipRef screwSound;
    // How far the repair has come; it starts over with the level.
    struct RepairState {
        bool oldHingeOff = false;  // the old hinge is gone: the screwdriver tightens the new screws
        static constexpr auto fields() {
            using S = RepairState;
            return std::tuple{named("oldHingeOff", &S::oldHingeOff)};
        }
    } repair;
    Ref<Object> screwTemp;  // the old screw or the hole the screwdriver was set on

    // ---- the plate game ----
    std::vector<Ref<Object>> items;   // templates: tagged "green", "pink", "brown", or a "bomb"
    std::vector<Ref<Object>> plates;  // the base plates, tagged by colour
    int greenSortingOrder = 0, pinkSortingOrder = 0, brownSortingOrder = 0;  // top of each stack
    Ref<Object> barImage;
    Ref<Image> barFillImage;
    float fillAmount = 0;
    float differenceAmount = 0.1f;  // one catch; a bomb costs three
    float minX = 0, maxX = 0, maxY = 0;
    float delayTime = 1;  // seconds between two items
    ClipRef bombSound;
    Ref<ParticleSystem> bombPS;
    std::vector<Ref<Object>> instantiatedItems;  // in play, in order of appearance
    std::vector<Ref<Object>> instantiatedGreenPlate, instantiatedPinkPlate, instantiatedBrownPlate;
    // Where the plate game is; it starts over with the level.
    struct PlateGameState {
        bool itemDue = false;  // an item is due
        bool barFull = false;  // no more items come
        static constexpr auto fields() {
            using S = PlateGameState;
            return std::tuple{named("startInstantating", &S::itemDue),
                              named("barFull", &S::barFull)};
        }
    } plateGame;
    // Each food missed or bomb touched makes the next food slower and the bombs fewer, each
    // catch steps back; kept for the visit.
    MiniGameEase plateEase;

    void update() override;

    // A turn of the handle is complete: the screw it sat on is done.
    void next();
    // The screwdriver comes back to the work spot and may be picked again.
    void bringObjects();
    // The new screws, their holes and hints start over for tightening.
    void resetValue();
    // Waits `delayTime` and calls for the next item.
    void delay();
    // Something touched the catch floor: if it is an item in play, it leaves the game.
    void itemFell(Object& item);

    // Whether the handle unscrews now (turns anticlockwise); kept across scenes.
    bool anticlockwise() const;

protected:
    const RoomRules& rules() const override { return kRules; }
    void roomStarted() override;
    DoorAnswer doorMoved(const DoorReport& report, DoorRoom& room) override;
    bool dragOther(Object& held) override;
    void hideRoomHints() override;

    // repair (kitchen_repair.cpp)
    Routine repairSequence() override;
    Object* repairStepTarget() const override;
    bool roomHintShows() const override;
    void repairPopUpTouchBegin() override;
    void repairPopUpClosed() override;

    // plate game (plate_minigame.cpp)
    void miniGamePopUpOpened() override;
    void miniGamePopUpTouchBegin() override;
    void dialogueBoxHidden() override;
    void miniGamePopUpClosed() override;
    bool miniGameWaits() const override;
    std::optional<HandStroke> miniGameStroke() override;

private:
    void setAnticlockwise(bool on);
    bool dragScrewdriver();
    bool dropInHole(Object& screw);
    bool inHole(const Object& screw) const;
    // The screwdriver set on `target`: the handle shows there and turns `bolt`.
    void setOnScrew(Object& target, Object* bolt, bool unscrewing);
    Routine bringSequence();
    Routine placeScrew(Ref<Object> screw, Ref<Object> hole);

    void spawnItem();
    void touchBomb(Object& bomb);
    void pickItem(Object& item);
    bool catchOnPlate(Object& item);
    void addPlate(const Object& basePlate);
    void setFill(float amount);
    Routine delaySequence();
    Routine firstItemSequence();

    RoutineSignal screwsDone_;
    Ref<Object> hintFood_;  // the food the hint's hand takes to its plate  // the old screws are
                            // out, the new ones in, or all tightened
};

}  // namespace tn
