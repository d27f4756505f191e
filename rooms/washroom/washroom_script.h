#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/tween/tween.h"
#include "rooms/core/minigame_ease.h"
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

    // ---- the geyser's repair ----
    // Parallel: entry i of each belongs to the same valve; a turned valve leaves both.
    std::vector<Ref<Object>> valve, valveIndicators;
    std::vector<Ref<Object>> valveR, valveIndicatorsR;  // the full copies, for the second pass
    Ref<Object> brokenJoint;  // its collider comes on once the water is shut; none once out
    Ref<Object> newJoint;     // "new joint"; none once placed
    Ref<Object> newJointArea;
    Ref<Object> wire;  // "wire", slid along y only; none once connected
    Ref<Object> wireCollider, wireJoint;
    Ref<Object> leftWire, connectedWire;  // the loose and the connected wire's pictures
    float minY = 0, maxY = 0;
    float transMinX = 0, transMaxX = 0, transMinY = 0, transMaxY = 0;
    // Parallel: entry i of each belongs to the same transmitter wire ("transWire").
    std::vector<Ref<Object>> transmitterWire, transmitterWireCollider, wireArea, wireIndicators;
    std::vector<Ref<Object>> transmitterWireR;
    Ref<Object> numText;  // the voltage display
    float maxVoltage = 0, differenceToAdd = 0, delayTime = 0;
    ClipRef valveSound;
    // The repair's other steps heard: the water hushes, the joint pops out, the wire meets its
    // joint, the meter ticks up.
    ClipRef waterStopSound, jointSound, wireSound, voltageSound;
    Ref<ParticleSystem> waterPS;  // the leak, until the water is shut
    // How far the repair has come; it starts over with the level.
    struct RepairState {
        bool openValve = false;  // the second valve pass opens the water again
        float voltage = 0;       // the voltage shown
        static constexpr auto fields() {
            using S = RepairState;
            return std::tuple{named("openValve", &S::openValve), named("sum", &S::voltage)};
        }
    } repair;
    int index = 0;  // the held transmitter wire's place in its lists

    // ---- the platformer ----
    Ref<Object> germ;                    // the player: a body, a collider and five picture children
    std::vector<SpriteRef> germSprite;   // the powered-up picture, one per child
    std::vector<SpriteRef> germSpriteR;  // the normal picture
    std::vector<Ref<Object>> obstacles;
    std::vector<Ref<Object>> mushrooms, mushroomsR;
    std::vector<Ref<Object>> enemies, enemiesR;  // they walk by their animation
    std::vector<Vec3> enemiesRotation;           // filled at scene start
    Ref<Object> powerMushroom, powerMushroomR;
    Ref<Object> triggerBox;  // bumped, it lets the power mushroom out
    Ref<Object> timer;       // the power-up's count-down; its child 0 holds the text
    float maxTimer = 0, differenceTimer = 0;
    Ref<Object> door;                          // fades in once every mushroom is taken
    std::vector<Ref<Object>> health, healthR;  // hearts, used from the front
    Ref<Object> gameOverScreen;
    std::vector<Ref<Object>> gameOverButtons, controlButtons;
    float moveSpeed = 0, jumpForce = 0;
    // How long a tap on jump is kept for a landing, and how long after walking off a ledge a
    // jump still leaves from it (seconds).
    float jumpMemory = 0, ledgeGrace = 0;
    // The walking germs' pace after missed games at the gentlest, as a share of their own.
    float calmestGerms = 1;
    ClipRef jumpSound, itemSound, obstacleHitSound, fallingSound, specialItemSound, revertSound,
        powerMushroomSound, hitSound, gameOverSound;
    ClipRef doorSound;         // the door shimmers into view
    Ref<Object> controlsHint;  // the hand over the stick and the jump button (on the UI)
    Ref<ParticleSystem> hitPS, doorPS;
    // The platformer's play; it starts over with the level.
    struct PlatformerState {
        bool germControlled = false;  // the germ is under the player's control
        bool timerStart = false;      // the power-up timer starts on the next frame
        bool powerUp = false;
        bool facesRight = false;  // the germ faces right
        static constexpr auto fields() {
            using S = PlatformerState;
            return std::tuple{named("minigameStart", &S::germControlled),
                              named("timerStart", &S::timerStart), named("powerUp", &S::powerUp),
                              named("rotateOnce", &S::facesRight)};
        }
    } platformer;
    float timerCount = 0;  // timer units left in the power-up
    // Missed games make the next one calmer for the rest of the visit; a game won steps back.
    MiniGameEase miniGameEase;

    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    // The valve and transmitter-wire lists start over from their full copies.
    void resetValue();
    // A second after the water is shut the broken joint can be tapped.
    void readyJoint();
    // One step of the voltage count-up, then the next.
    void addition();

    // A jump asked for: it leaves at once when the germ stands on something (or has just left
    // a ledge), else on landing within `jumpMemory`.
    void doJump();
    // The germ turns to the way the joystick points.
    void checkWhereToFace();
    // Mushrooms, enemies, hearts, the power mushroom and the door as at the start.
    void resetMinigameValues();
    // The germ loses a heart: it falls out of the level and comes back, or the game is over.
    void hit();
    // One second of the power-up's count-down.
    void timerContinue();
    void onClickRestart();
    void onClickExit();

protected:
    const RoomRules& rules() const override { return kRules; }
    void roomStarted() override;

    // repair (washroom_repair.cpp)
    void repairPopUpOpened() override;
    Routine repairSequence() override;
    Object* repairStepTarget() const override;
    bool roomHintShows() const override;
    void repairPopUpTouchBegin() override;
    Vec3 followPoint(const Object& held) const override;
    bool dragOther(Object& held) override;
    void releasedInPopUp(Object& held) override;
    void repairPopUpClosed() override;

    // platformer (platformer_minigame.cpp)
    void miniGamePopUpOpened() override;
    void dialogueBoxHidden() override;
    void miniGamePopUpClosed() override;
    void levelEnded() override;
    // the hint when the child stops (platformer_hint.cpp)
    bool miniGameWaits() const override;
    std::optional<HandStroke> miniGameStroke() override;

private:
    // What the hint shows to reach `toward`: the stick pushed `way` (-1 or 1) to walk, a tap on
    // its side to turn the germ that way where a leap goes from, or a tap on jump.
    struct HintMove {
        enum class Kind { Walk, Turn, Jump } kind = Kind::Walk;
        float way = 1;
        const Object* toward = nullptr;
    };
    // The move is planned again when the germ or what is left to reach has changed.
    struct HintKey {
        Vec3 germAt;
        size_t mushroomsLeft = 0;
        bool doorOpen = false, powerOut = false, facesRight = false;
        friend bool operator==(const HintKey&, const HintKey&) = default;
    };
    struct HintPlan {
        HintKey key;
        std::optional<HintMove> move;
    };
    std::optional<HintMove> planMove() const;
    std::optional<float> takeOffFor(const Bounds& goal, const Bounds& body) const;
    bool leapReaches(Vec2 from, float r, float way, const Bounds& goal) const;
    bool solidAt(Vec2 p) const;
    // Something solid meets the germ's rim at `centre`, below it (`underFeet`) or elsewhere.
    bool bumps(Vec2 centre, float r, bool underFeet) const;
    bool pricklyIn(const Bounds& box) const;
    std::optional<HintPlan> hintPlan_;

    void pressValve();
    Routine turnValve(Ref<Object> turning, size_t at);
    void pickTransmitterWire();
    void connectWire(Object& held);
    Routine placeTransmitterWire(Ref<Object> held, size_t at);
    Routine jointReadySequence();
    Routine additionSequence();
    // The first two transmitter wires glide to height `y` together; the tween is the second's.
    Tween slideTransmitterWires(float y);
    void showVoltage();

    void platformerStep();
    void takeMushroom();
    Routine doorAppears(Ref<Object> shownDoor);
    void touchObstacles();
    void touchTriggerBox();
    Routine powerMushroomRises(Ref<Object> mushroom);
    void eatPowerMushroom();
    Routine powerTransition(bool on);
    void touchEnemies();
    void touchDoor();
    // The germ stops where it is and the player's control ends.
    void freezeGerm(bool dropGravity);
    void setGravity(float scale);
    void setGermSprites(const std::vector<SpriteRef>& sprites);
    // The power-up is over: the timer hidden and full again, the normal picture back.
    void endPowerUp();
    bool standing() const;
    // The asked-for jump leaves when the germ can take off.
    void jumpWhenAble();
    // The walking germs stroll at the pace the visit's missed games have eased them to.
    void paceEnemies();
    bool touchesGerm(const Ref<Object>& item) const;
    Routine hitSequence();
    Routine gameOverSequence();
    Routine timerSequence();
    void showTimer();

    float dirX_ = 0;  // the joystick's axis in the last mini-game frame
    Vec3 germPosition_, powerMushroomPosition_, gameOverScreenPosition_;
    RoutineId timerRoutine_ = 0;  // the running power-up count-down
    // The jump asked for and the last time the germ stood (game time); none: far in the past.
    static constexpr double kLongAgo = -1e9;
    double jumpAskedAt_ = kLongAgo, stoodAt_ = kLongAgo;
    // In a jump: with the stick let go, the germ keeps the run it took off with.
    bool leaping_ = false;
    float leapSpeed_ = 0;
    // The valves are turned, the wire or the transmitter wires are in, or the voltage is up.
    RoutineSignal partsDone_;
};

// A number as the displays write it: up to 7 significant digits, no fixed decimals (40, 12.5).
std::string generalNumber(float value);
// Writes the UI text on `holder`, when it has one.
void writeText(const Ref<Object>& holder, const std::string& text);

}  // namespace tn
