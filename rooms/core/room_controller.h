#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "rooms/core/door_room.h"
#include "rooms/core/room_rules.h"
#include "shell/show.h"

namespace tn {

// The controller of a room level, on the room's main camera. It owns the level's state: the
// object held by the finger, the open pop-up, the flags that gate each task and the task list.
// Every frame it polls the primary pointer; a press picks a tool or an object to put away or
// opens a pop-up, a drag moves the held object and runs the cleaning or placing checks, a
// release puts the object back. Each finished task removes the first entry of `tasks`; an empty
// list ends the level.
//
// The four rooms derive from it: each gives its rules (room_rules.h), its tick order and fills
// the hooks below for what happens inside its repair and mini-game pop-ups.
class RoomController : public Behaviour {
    // A step waiting for the child: a tap on `part`, or with a `place` its drop there.
    struct TouchWait {
        Ref<Object> part;
        Ref<Object> place;
        bool ownClick;
        RoutineId routine;
    };
    // Keeps the waiting routine's id with its step.
    struct KeepStep {
        RoomController* room;
        TouchWait step;
        void operator()(RoutineId id) {
            step.routine = id;
            room->touchWaits_.push_back(step);
        }
    };

public:
    // ---- touch state ----
    Vec3 location;             // the touch point, z 0
    Ref<Object> selectedItem;  // held by the finger
    Vec3 previousPosition;     // where the held object was picked; it returns there
    Vec3 lastPosition;         // the held object's position after the previous drag frame
    Vec3 grip;                 // a thing taken where it was touched: its position less the touch
    // The drag's gate: 1 armed, with the held object's position of the arming frame.
    struct DragGate {
        int armed = 0;
        Vec3 from;
        static constexpr auto fields() {
            return std::tuple{named("a", &DragGate::armed), named("cpos", &DragGate::from)};
        }
    } moveGate;
    bool stop = false;  // touch-begin ignored: something held, animating, or level over

    // ---- cleaning ----
    Ref<Object> sponge, brush, mop;          // none once their work is done
    Ref<Object> brushCollider, mopCollider;  // the working ends
    Ref<Object> soapBottle;
    std::vector<Ref<Object>> webs, dirts, puddles;
    int numberOfCleaningTasks = 0;  // stain kinds in the room
    // Opacity a stain loses on each fade step, and the opacity below which a stain that still
    // shows a trace is taken as clean: it fades out by itself. The defaults scrub a stain from
    // full to nothing; a room's content makes it quicker for small hands.
    static constexpr float kFadeStep = 0.01f;
    float fadeStep = kFadeStep;
    float stainGoneBelow = 0;
    std::vector<Ref<Object>> puddleIndicators, dirtIndicators, webIndicators;
    Ref<Object> soapBottleIndicator;
    ClipRef squeezeSound;
    Ref<ParticleSystem> soapPS;
    struct CleaningState {
        int kindsDone = 0;          // stain kinds finished
        bool spongeSoaped = false;  // the sponge carries soap
        static constexpr auto fields() {
            using S = CleaningState;
            return std::tuple{named("cleaningCounter", &S::kindsDone),
                              named("putSoap", &S::spongeSoaped)};
        }
    } cleaning;

    // ---- placing ----
    std::vector<Ref<Object>> objectsToPlace, areaToPlaceObjects, placingIndicators;
    std::vector<bool> openDoor;  // per waiting area: its cupboard is open (written by the doors)
    std::vector<Ref<Object>> doors;  // cupboards carrying a `doorScript`
    struct PlacingState {
        bool open = false;     // objects may be put away (the repair is done)
        bool holding = false;  // an object to put away is held (rooms with cupboards)
        static constexpr auto fields(const RoomRules& rules) {
            using S = PlacingState;
            return std::tuple{named("placeObject", &S::open),
                              named(rules.hasCupboards ? "holdItem" : nullptr, &S::holding)};
        }
    } placing;

    // ---- repair frame ----
    Ref<Object> toRepairObject;  // none once repaired
    Ref<Object> repairPopUp;
    Ref<Object> repairObjectIndicator;
    std::vector<Ref<Object>> repairingIndicators;

    // ---- mini-game frame ----
    Ref<Object> miniGameObject, miniGamePopUp, miniGameObjectIndicator;
    Ref<Object> dialogueBox;  // rooms whose mini-game opens with one

    // ---- the pop-ups ----
    Ref<Object> popUp;  // the pop-up open now, or last
    struct PopUpState {
        bool open = false;
        bool repairReady = false;         // the repair pop-up may be opened
        bool miniGameReady = false;       // the mini-game pop-up may be opened
        bool miniGameClosedOnce = false;  // rooms whose mini-game repeats
        static constexpr auto fields(const RoomRules& rules) {
            using S = PopUpState;
            return std::tuple{
                named("popUpOn", &S::open), named(rules.repairFlagName, &S::repairReady),
                named("playMiniGame", &S::miniGameReady),
                named(rules.miniGameRepeats ? "firstTime" : nullptr, &S::miniGameClosedOnce)};
        }
    } popUps;

    // ---- the hint when the child stops ----
    // With nothing held and nothing moving this long, `idleHint` (a hand) points at the thing
    // to touch next, unless a hint of the step already shows.
    static constexpr double kIdleHintSeconds = 5.0;
    Ref<Object> idleHint;
    // A mini-game's hint: `hand` pressed at `from` and drawn to `to` over and over (the same
    // point: a tap). `on` is what it is about; another one starts the stroke again.
    struct HandStroke {
        Object* hand = nullptr;
        const Object* on = nullptr;
        Vec3 from, to;
    };
    // How the stroke goes: the hand comes down on `from`, draws to `to`, rests there, lifts.
    static constexpr double kStrokePressAt = 0.45;  // the hand's bob reaches the screen
    static constexpr double kStrokeDrawSeconds = 1.2;
    static constexpr double kStrokeSeconds = 2.05;

    // ---- the level end ----
    ClipRef endSound, completeSound;
    Ref<ParticleSystem> completePS, endPS, levelEndPS;
    Ref<Object> button;              // leads on to the next scene; shown when the level is over
    std::vector<std::string> tasks;  // only the count matters; an empty list ends the level
    struct LevelEndState {
        bool started = false;
        static constexpr auto fields() {
            return std::tuple{named("exit", &LevelEndState::started)};
        }
    } levelEnd;

    virtual const RoomRules& rules() const = 0;

    void start() override;

    void onTouchBegin();
    void onTouchMoved();
    void onTouchEnded();

    void taskComplete();
    void levelComplete();
    void activateRepairIndicator();
    void exitPopUp();
    void disableDialogueBox();
    void nextScene();

    // A cupboard door of this room moved. The room writes its `openDoor` entries after its own
    // table and says whether the door locks; a room without cupboards hears nothing.
    DoorAnswer cupboardMoved(const DoorReport& report);
    // The active scene is the one named after this room.
    bool inOwnScene() const;

    // The fields and methods every room shows to the content and the driver.
    template <class D>
    static void describeBase(ClassBuilder<D>& c);

    // Picking X: held, its animator off, click, its sprites on `layer`, its position kept.
    void pick(Object& item, const char* layer = kDragLayer);
    // The same for a long thing taken anywhere along it: it keeps the place taken under the
    // finger (`heldAtFinger`) instead of jumping to put its own position there.
    void pickWhereTouched(Object& item, const char* layer);
    Vec3 heldAtFinger() const { return {location.x + grip.x, location.y + grip.y, 0}; }
    // Lets go without putting it back (a drop or finished tool animates it); `stop` stays.
    void letGo() { selectedItem.reset(); }
    // Finished one task: the first entry of `tasks` goes (logged when there is none).
    void removeTask();
    // A step of a pop-up is done: the burst at `at` and the step-done sound.
    void stepDone(Vec3 at);
    // The pop-up's step hints are used from the front: the first one is the step in play.
    void showStep(bool on);
    void finishStep();

    // ---- a pop-up's steps, awaited in the routine that plays them in the child's order ----
    // The next tap on `part` while a pop-up is open: `co_await tapOn(brokenFan);`. The tap is the
    // routine's alone: the room's own touch hook does not hear it.
    ResumeAwaiter<KeepStep> tapOn(const Ref<Object>& part) {
        return untilResumed(KeepStep{this, {part, {}, false, 0}});
    }
    // `part` dragged onto `place`: until then a press on it picks it (the step's hint showing;
    // a part with `ownClick` clicks before the pick's click), and the drag frame that meets
    // `place` lets go of it and goes on with the routine.
    ResumeAwaiter<KeepStep> dropOn(const Ref<Object>& part, const Ref<Object>& place,
                                   bool ownClick = false) {
        return untilResumed(KeepStep{this, {part, place, ownClick, 0}});
    }
    // The part glides in to `to`, then wakes (its animator on) and touches are free again:
    // `co_await bringIn(*fan, kArrival);`.
    Tween bringIn(Object& part, Vec3 to);
    // A tray glides in with `parts` on it; then they wake and touches are free again. `parts` is
    // one of the room's own lists, read when the glide ends.
    Tween bringIn(Object& tray, Vec3 to, const std::vector<Ref<Object>>& parts);

    // A mini-game's dialogue box shows this long before play starts.
    static constexpr double kDialogueSeconds = 5.0;

    static constexpr const char* kDefaultLayer = "Default_Layer";
    static constexpr const char* kDragLayer = "Drag_Layer";
    static constexpr const char* kPopUpLayer = "PopUp_Layer";
    static constexpr const char* kPopUpDragLayer = "PopUpDrag_Layer";

protected:
    // ---- steps of the tick; each room's update() calls them in its order ----
    void dispatchTouch();
    void checkLevelEnd();
    void placingStep();
    // The hint when the child stops (idle_hint.cpp).
    void idleHintStep();

    // ---- hooks for each room's own work ----
    // The room's own settings at scene start, after the frame's.
    virtual void roomStarted() {}
    // A press while the repair / mini-game pop-up is open.
    virtual void repairPopUpTouchBegin() {}
    virtual void miniGamePopUpTouchBegin() {}
    // Drag checks for a held object that is neither a tool nor an object to put away. Returns
    // true when the check let go of it (the drag frame ends there).
    virtual bool dragOther(Object& /*held*/) { return false; }
    // Whether `area` takes `held`; a refusal keeps it in the hand and ends the drag frame.
    virtual bool accepts(const Object& /*held*/, const Object& /*area*/) const { return true; }
    // An object to put away has arrived in child `slot` of `area`.
    virtual void objectPlaced(Object& /*placed*/, const Object& /*area*/, size_t /*slot*/) {}
    // Where the held object goes this drag frame; by default under the finger at depth 0.
    virtual Vec3 followPoint(const Object& held) const;
    // Extra hints a release hides, and what a release does in a pop-up beyond the frame's part.
    virtual void hideRoomHints() {}
    virtual void releasedInPopUp(Object& /*held*/) {}
    // The thing to touch next in the repair pop-up when no step waits for a tap or a drop;
    // whether one of the room's own hints shows now.
    virtual Object* repairStepTarget() const { return nullptr; }
    virtual bool roomHintShows() const { return false; }
    // In the mini-game: whether play waits for the child now (the idle clock counts while it
    // does), and, once the idle time is up, the stroke that shows what to do next (none when
    // there is nothing to show just now).
    virtual bool miniGameWaits() const { return false; }
    virtual std::optional<HandStroke> miniGameStroke() { return std::nullopt; }
    // The room's repair, top to bottom in the child's order: started the first time its pop-up
    // opens, after repairPopUpOpened(). Its steps await tapOn() and dropOn().
    virtual Routine repairSequence() { return {}; }
    // The room's part of opening and closing the pop-ups, of the dialogue box and level end.
    virtual void repairPopUpOpened() {}
    virtual void miniGamePopUpOpened() {}
    virtual void dialogueBoxHidden() {}
    virtual void repairPopUpClosed() {}
    virtual void miniGamePopUpClosed() {}
    virtual void levelEnded() {}
    // What a door's move means for the room's `openDoor` entries (see cupboardMoved).
    virtual DoorAnswer doorMoved(const DoorReport& /*report*/, DoorRoom& /*room*/) {
        return DoorAnswer::Stays;
    }

    bool inRepairPopUp() const;
    bool inMiniGamePopUp() const;
    // Switches the `doorScript` of every object in `doors`.
    void enableDoors(bool on);
    // The animators of every object to put away.
    void animateObjectsToPlace(bool on);
    // The touch point lies in the object's collider bounds, edges included.
    bool touched(const Ref<Object>& item) const;

private:
    // A press in a pop-up on a waiting step's part; true when one took it.
    bool pressForStep();
    // The held part met the place its step waits for; true when it was let go there.
    bool dropForStep(Object& held);
    void wake(Ref<Object> part);
    void wakeAll(const std::vector<Ref<Object>>* parts);

    void computeLocation();
    // The mop, brush or sponge under the finger, the nearest when more than one is.
    Object* toolUnderFinger() const;
    void pickForPlacing();
    void openRepairPopUp();
    void openMiniGamePopUp();
    // Drag checks for the held object; true when the drag frame ends there.
    bool dragChecks(Object& held);

    // cleaning (cleaning_task.cpp)
    bool cleaningChecks(Object& tool);
    bool fadeStains(std::vector<Ref<Object>>& stains, std::vector<Ref<Object>>& hints,
                    const char* hintsName, const Object* contact,
                    Ref<Object> RoomController::*toolField, Object& tool);
    void finishKind(Ref<Object> RoomController::*toolField, Object& tool);
    Routine toolExit(Ref<Object> RoomController::*toolField, Ref<Object> tool);
    bool soapCheck(Object& sponge);
    Routine soapSequence(Ref<Object> sponge, Ref<Object> bottle, Vec3 home);
    void soapPoured(Ref<Object> sponge);

    // placing (placing_task.cpp)
    bool placingChecks(Object& held);
    void drop(Object& held, Object& area, Object& slot);
    Routine glideIntoSlot(Ref<Object> placed, Ref<Object> area, Ref<Object> slot);
    void arrive(Ref<Object> placed, Ref<Object> area, Ref<Object> slot);
    void areaFull(size_t index, const Object& area);
    void placingFinished();

    Routine dialogueBoxSequence();
    Routine closeSequence();
    Routine levelEndSequence();

    // Hides the hints of the room once the level is over: only `button` asks for a tap then.
    void hideRoomHintsAtLevelEnd();

    // idle hint (idle_hint.cpp)
    // The thing the step in play asks the child to touch; none when it asks for nothing.
    Object* stepTarget() const;
    bool stepHintShows() const;
    void pointAt(Object& target);
    void miniGameHintStep();
    void playStroke(const HandStroke& stroke);
    void endStroke();
    Ref<Object> idleTarget_;
    double idleSeconds_ = 0;
    Ref<Object> strokeHand_;  // the hand a mini-game's stroke shows
    const Object* strokeOn_ = nullptr;
    double strokeSeconds_ = 0;
    bool strokePressed_ = false;

    std::vector<TouchWait> touchWaits_;
    bool repairStarted_ = false;
    bool closing_ = false;      // a close sequence runs
    bool buttonShown_ = false;  // the level end has shown `button`
};

// The scene's main camera (the first live one, "Main Camera" if any); null when there is none.
Camera* mainCamera(Engine& engine);
// The room controller on the scene's main camera, of kind R; null when there is none.
template <class R = RoomController>
R* roomOnCamera(Engine& engine);

// Shows or hides every object of a list (none entries skipped).
void showAll(const std::vector<Ref<Object>>& list, bool on);
// Where a finger touches the object as a hint hand shows it: the middle of the top edge of what
// it draws (or of its collider), just inside.
Vec3 fingertipOn(Object& target);
// Whether some object of the list shows.
bool anyShown(const std::vector<Ref<Object>>& list);
// Shows or hides `list[index]`; a position that does not exist is skipped with a log line.
void showAt(const std::vector<Ref<Object>>& list, size_t index, bool on, const char* listName);
// The sorting layer of every sprite renderer of the hierarchy, inactive children included.
void setSortingLayer(Object& root, const char* layer);
// The object's animator, when it has one.
void enableAnimator(Object& item, bool on);
// The world bounds of the object's live 2D collider; none when hidden or switched off.
std::optional<Bounds> colliderBounds(const Object* item);
// Whether the world bounds of two live colliders meet, touching edges included.
bool overlaps(const Object* a, const Object* b);
// Removes `list[index]`; a position that does not exist is skipped with a log line.
template <class T>
void eraseAt(std::vector<T>& list, size_t index, const char* listName) {
    if (index >= list.size()) {
        Log::line(std::string(listName) + " has no entry " + std::to_string(index));
        return;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

template <class R>
R* roomOnCamera(Engine& engine) {
    Camera* camera = mainCamera(engine);
    return camera ? camera->object().get<R>() : nullptr;
}

template <class D>
void RoomController::describeBase(ClassBuilder<D>& c) {
    using R = RoomController;
    const RoomRules& rules = D::kRules;
    c.field("location", &R::location)
        .field("selectedItem", &R::selectedItem)
        .field("previousPosition", &R::previousPosition)
        .field("lastPosition", &R::lastPosition)
        .field("grip", &R::grip)
        .fields(&R::moveGate)
        .field("stop", &R::stop)
        .field("sponge", &R::sponge)
        .field("brush", &R::brush)
        .field("mop", &R::mop)
        .field("brushCollider", &R::brushCollider)
        .field("mopCollider", &R::mopCollider)
        .field("soapBottle", &R::soapBottle)
        .field("webs", &R::webs)
        .field("dirts", &R::dirts)
        .field("puddles", &R::puddles)
        .field("NumberOfCleaningTask", &R::numberOfCleaningTasks)
        .field("fadeStep", &R::fadeStep)
        .field("stainGoneBelow", &R::stainGoneBelow)
        .field("puddleIndicators", &R::puddleIndicators)
        .field("dirtIndicators", &R::dirtIndicators)
        .field("webIndicators", &R::webIndicators)
        .field("soapBottleIndicator", &R::soapBottleIndicator)
        .field("squeezeSound", &R::squeezeSound)
        .field("soapPS", &R::soapPS)
        .fields(&R::cleaning)
        .field("objectsToPlace", &R::objectsToPlace)
        .field("areaToPlaceObjects", &R::areaToPlaceObjects)
        .field("placingIndicators", &R::placingIndicators)
        .field("doors", &R::doors)
        .fields(&R::placing, rules)
        .field("toRepairObject", &R::toRepairObject)
        .field("repairPopUp", &R::repairPopUp)
        .field("repairObjectIndicator", &R::repairObjectIndicator)
        .field("repairingIndicators", &R::repairingIndicators)
        .field("minigameObject", &R::miniGameObject)
        .field("minigamePopUp", &R::miniGamePopUp)
        .field("minigameObjectIndicator", &R::miniGameObjectIndicator)
        .field("endSound", &R::endSound)
        .field("completeSound", &R::completeSound)
        .field("completePS", &R::completePS)
        .field("endPS", &R::endPS)
        .field("levelEndPS", &R::levelEndPS)
        .field("button", &R::button)
        .field("popUp", &R::popUp)
        .fields(&R::popUps, rules)
        .field("tasks", &R::tasks)
        .field("idleHint", &R::idleHint)
        .fields(&R::levelEnd)
        .method("OnTouchBegin", &R::onTouchBegin)
        .method("OnTouchMoved", &R::onTouchMoved)
        .method("OnTouchEnded", &R::onTouchEnded)
        .method("TaskComplete", &R::taskComplete)
        .method("LevelComplete", &R::levelComplete)
        .method("activateRepairIndicator", &R::activateRepairIndicator)
        .method("ExitPopUp", &R::exitPopUp)
        .method("DisableDialogueBox", &R::disableDialogueBox)
        .method("nextScene", &R::nextScene);
    if (rules.hasCupboards) c.field("openDoor", &R::openDoor);
    if (rules.miniGameDialogue) c.field("dialogueBox", &R::dialogueBox);
}

}  // namespace tn
