#pragma once
#include "engine/core/engine.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/text.h"
#include "rooms/core/minigame_ease.h"
#include "rooms/core/room_controller.h"
#include "rooms/lounge/hurdle_run.h"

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

    // ---- door repair ----
    Ref<Object> fixedDoor;         // the mended door in the room, hidden until the end
    Ref<Object> rustedCloseDoor;   // the old door in the pop-up, target of the hammer
    Ref<Object> openNewDoor;       // the new door drawn open, named "door"
    Ref<Object> closeDoor;         // the new door drawn closed
    Ref<Object> doorPlacingPoint;  // where the new door goes
    Ref<Object> hinge;             // named "hinge"
    Ref<Object> hingePlacingPoint;
    Ref<Object> screwSet;                   // the tray of loose screws
    std::vector<Ref<Object>> tool;          // "hammer", then "screwMachine"; the first is in use
    std::vector<Ref<Object>> toolCollider;  // [0]: the screw machine's tip
    int hitCount = 0;                       // hammer uses so far
    int maxHitsOnDoor = 1;                  // hammer uses that bring the old door down
    std::vector<Ref<Object>> screws;        // loose screws not yet placed
    std::vector<Ref<Object>> screwPlacingAreas;  // holes free, then holes not yet driven
    std::vector<Ref<Object>> screwHeads;         // one per hole, in the order of the full list
    std::vector<Ref<Object>> screwsR, screwPlacingAreasR, screwIndicatorsR;  // full copies
    std::vector<Ref<Object>> screwIndicators;  // over the holes while a screw is held
    ClipRef hammerSound, screwMachineSound, closeDoorSound;
    // How long the machine takes to drive one screw in.
    static constexpr float kDriveSeconds = 5.0f;
    float screwDriveSeconds = kDriveSeconds;
    Ref<ParticleSystem> hitEffect;  // sparks of a blow
    // How far the repair has come; it starts over with the level.
    struct RepairState {
        bool useDoor = false;       // the new door reacts to touches
        bool doorRepaired = false;  // every screw is driven: a tap closes the door
        bool useHinge = false;
        bool useScrews = false;
        static constexpr auto fields() {
            using S = RepairState;
            return std::tuple{named("useDoor", &S::useDoor),
                              named("doorRepaired", &S::doorRepaired),
                              named("useHinge", &S::useHinge), named("useScrews", &S::useScrews)};
        }
    } repair;

    // ---- hurdle jump ----
    Ref<Object> ball;              // rigid body and collider
    Ref<Object> ground;            // its animator runs during a run
    Ref<Object> obstacles;         // carries the `PipeSpawner`
    Ref<Object> obstacleTemplate;  // the hurdle template carrying `Move`
    Ref<Object> title;             // shown while the game waits for the first tap
    Ref<Object> text1;             // the score caption of a run
    Ref<Text> numText;             // the running score
    Ref<Object> gameOverScreen;
    Ref<Text> scoreText, bestText;
    Ref<Object> restartButton, exitButton;
    float speed = 0;   // upward speed of a jump
    int winScore = 0;  // a run that clears this many hurdles is won and ends; 0: runs go on
    ClipRef bounceSound, gameOverSound;
    std::vector<Ref<Object>> instHurdles;  // every hurdle made since the game was last cleared
    // The hurdle run; it starts over with the level.
    struct RunState {
        bool started = false;   // the current run has started
        bool unwatched = true;  // no run is watched
        static constexpr auto fields() {
            using S = RunState;
            return std::tuple{named("once", &S::started), named("stopGame", &S::unwatched)};
        }
    } run;
    // Each run lost makes the next one's hurdles slower, each run won steps back; kept for the
    // visit.
    MiniGameEase hurdleEase;

    void update() override;

    // Brings the first tool to the work spot and frees touches.
    void bringObjects();
    // Refills the screw lists from their full copies.
    void resetValue();

    // Ends a run: freezes the game and shows the score panel.
    void gameOver();
    // Bound to the panel's buttons.
    void restartMiniGame();
    void exitMiniGame();

protected:
    const RoomRules& rules() const override { return kRules; }
    void roomStarted() override;
    void repairPopUpTouchBegin() override;
    void miniGamePopUpTouchBegin() override;
    bool dragOther(Object& held) override;
    void hideRoomHints() override;
    void releasedInPopUp(Object& held) override;
    Routine repairSequence() override;
    Object* repairStepTarget() const override;
    bool roomHintShows() const override;
    void miniGamePopUpOpened() override;
    void repairPopUpClosed() override;
    void miniGamePopUpClosed() override;
    DoorAnswer doorMoved(const DoorReport& report, DoorRoom& room) override;

private:
    // The scores and the state of the run, kept across scene changes.
    HurdleRun& hurdles() const { return engine().system<HurdleRun>(); }
    bool isFirstTool(const Object& item) const;

    // door repair (door_repair.cpp): one routine in the child's order; the tools' work is
    // started by the drop that begins it
    Routine bringSequence();
    void pickScrew();
    void closingTap();
    Routine hammerUse(Ref<Object> hammer);
    // A placed part: its hint goes, the step-done burst, back on the pop-up's layer.
    void partPlaced(Object& part, Vec3 at);
    Routine placeScrew(Ref<Object> screw, Ref<Object> hole);
    Routine driveScrew(Ref<Object> machine, Ref<Object> hole);

    // hurdle jump (hurdle_minigame.cpp)
    void startRun();
    void watchRun();
    void placeBall(Constraints constraints);
    void clearHurdles();
    void showPanel(bool on);

    float hurdleSpeed_ = 0;    // the hurdles' designed speed, eased for each run
    RoutineSignal partsDone_;  // the old door is down, the screws are in, or all are driven
};

}  // namespace tn
