/*
 * Holds the parts of the room controller that the rooms share: scene start, turning the pointer
 * into touch calls, the end of the level, and small helpers for lists, animators and colliders.
 * Finished tasks shorten `tasks`; once it is empty, checkLevelEnd() blocks presses, celebrates and
 * starts the routine that saves progress and then brings up the way out. A room's rules choose the
 * variations, and its hooks run last at both start and level end, so they can adjust what was set
 * here.
 */
#include "rooms/core/room_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/services.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"
#include "shell/sound_manager.h"

namespace tn {

void RoomController::start() {
    // The camera's view is always 3:2.
    GameState& state = engine().system<GameState>();
    if (AdFacade* ads = state.ads.get()) {
        ads->showInterstitial();
        ads->hideBanner();
    }
    state.flags.isBannerHide = true;
    engine().system<Input>().setMultiTouch(false);

    // Every state group returns to its defaults before roomStarted(), so whatever a room sets
    // there survives.
    moveGate = {};
    cleaning = {};
    placing = {};
    popUps = {};
    levelEnd = {};
    stop = rules().stopAtStart;
    roomStarted();
}

// At most one handler runs per frame, with a press first: the frame of a press does not also count
// as a drag.
void RoomController::dispatchTouch() {
    const Input& input = engine().system<Input>();
    if (input.pointerDown())
        onTouchBegin();
    else if (input.pointerUp())
        onTouchEnded();
    else if (input.pointerHeld())
        onTouchMoved();
}

void RoomController::checkLevelEnd() {
    // `started` lets the sequence run once, though the list stays empty on later ticks.
    // LeaveRoomQuestion reads the same flag to stop asking.
    if (levelEnd.started || !tasks.empty()) return;
    levelEnd.started = true;
    stop = true;
    levelComplete();
    nextScene();
}

void RoomController::removeTask() {
    eraseAt(tasks, 0, "tasks");
}

void RoomController::taskComplete() {
    SoundManager* sound = SoundManager::instance.get();
    if (sound) sound->playEffect(endSound);
    if (endPS) endPS->play();
    if (sound) sound->playCheer();
}

void RoomController::levelComplete() {
    SoundManager* sound = SoundManager::instance.get();
    if (sound) sound->playEffect(endSound);
    if (levelEndPS) levelEndPS->play();
    if (sound) sound->playCheer();
}

void RoomController::activateRepairIndicator() {
    show(repairObjectIndicator, true);
    popUps.repairReady = true;
}

void RoomController::nextScene() {
    startRoutine(levelEndSequence());
}

// Progress is saved before the button can show, because LeaveRoomQuestion::levelOver() takes a
// showing button as leave to go without asking.
Routine RoomController::levelEndSequence() {
    co_await wait(1.0);
    Services::get().prefs().setInt(prefkeys::kLevelPassed, rules().roomNumber);
    hideRoomHintsAtLevelEnd();
    // A pop-up played again after the level keeps the button away until it closes: a tap
    // meant for the game must not also leave the room.
    buttonShown_ = true;
    show(button, !popUps.open);
    // `stop` has been set since checkLevelEnd(); rooms with this rule accept presses again from
    // here.
    if (rules().levelEndFreesTouch) stop = false;
    levelEnded();
}

void RoomController::hideRoomHintsAtLevelEnd() {
    show(miniGameObjectIndicator, false);
    show(repairObjectIndicator, false);
    showAll(placingIndicators, false);
}

void RoomController::enableDoors(bool on) {
    for (const Ref<Object>& door : doors) {
        if (!door) continue;
        // The door script is found by its registered type name, so other behaviours on the same
        // door keep their state.
        for (const auto& component : door->components())
            if (auto* b = dynamic_cast<Behaviour*>(component.get());
                b && b->typeName() == "doorScript")
                b->setEnabled(on);
    }
}

void RoomController::animateObjectsToPlace(bool on) {
    for (const Ref<Object>& item : objectsToPlace)
        if (item) enableAnimator(*item, on);
}

Camera* mainCamera(Engine& engine) {
    return engine.system<RenderSystem>().mainCamera();
}

void showAll(const std::vector<Ref<Object>>& list, bool on) {
    for (const Ref<Object>& item : list) show(item, on);
}

// Asks for activity in the hierarchy, so an object under a hidden parent does not count as shown.
bool anyShown(const std::vector<Ref<Object>>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const Ref<Object>& o) { return o && o->activeInHierarchy(); });
}

void showAt(const std::vector<Ref<Object>>& list, size_t index, bool on, const char* listName) {
    if (index >= list.size()) {
        Log::line(std::string(listName) + " has no entry " + std::to_string(index));
        return;
    }
    show(list[index], on);
}

void setSortingLayer(Object& root, const char* layer) {
    for (SpriteRenderer* sprite : root.getInChildren<SpriteRenderer>(true))
        sprite->setSortingLayer(layer);
}

void enableAnimator(Object& item, bool on) {
    if (auto* animator = item.get<Animator>()) animator->setEnabled(on);
}

// No object, no collider and a collider without bounds all give nullopt, so callers need a single
// check.
std::optional<Bounds> colliderBounds(const Object* item) {
    const Collider2D* collider = item ? item->get<Collider2D>() : nullptr;
    return collider ? collider->bounds() : std::nullopt;
}

// A missing side means no overlap, which is how placingChecks() passes over an area behind a
// closed cupboard.
bool overlaps(const Object* a, const Object* b) {
    auto first = colliderBounds(a);
    auto second = colliderBounds(b);
    return first && second && first->intersects(*second);
}

}  // namespace tn
