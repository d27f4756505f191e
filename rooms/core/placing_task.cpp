// The placing task: an object dragged onto a free placing area lets go of the finger, shrinks
// and glides into the area's next free slot; the tick shows a hint over every closed cupboard.
#include <algorithm>

#include "engine/tween/tween.h"
#include "rooms/core/room_controller.h"
#include "shell/sound_manager.h"

namespace tn {

namespace {

const Vec3 kPlacedScale{0.8f, 0.8f, 0.8f};
// The shrink runs twice as long as the glide, and only the glide is awaited: when arrive() runs
// after 0.5 s, the scale tween still has half a second to go.
constexpr float kScaleSeconds = 1.0f;
constexpr float kGlideSeconds = 0.5f;

// The first slot of the area without children of its own.
Object* freeSlot(const Object& area) {
    // Slots are tried in child order, so an area fills from its first child to its last; arrive()
    // relies on this to tell when the area is full.
    for (const auto& slot : area.children())
        if (slot->childCount() == 0) return slot.get();
    return nullptr;
}

template <class T>
std::optional<size_t> indexOf(const std::vector<Ref<T>>& list, const T* item) {
    // Compares the reference with the raw pointer, so it finds the same object and not one that
    // merely looks alike; an absent item gives nullopt, and callers then skip their step.
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& e) { return e == item; });
    if (it == list.end()) return std::nullopt;
    return static_cast<size_t>(it - list.begin());
}

}  // namespace

// True ends the drag frame. The first overlapping area in list order decides alone, even when the
// held object also touches a later one.
bool RoomController::placingChecks(Object& held) {
    for (const Ref<Object>& areaRef : areaToPlaceObjects) {
        Object* area = areaRef.get();
        // An area whose collider is off (its cupboard closed) never overlaps.
        if (!overlaps(&held, area)) continue;
        if (!accepts(held, *area)) return true;  // stays in the hand; no other area is tried
        Object* slot = freeSlot(*area);
        if (!slot) {
            Log::line("no free slot in " + area->name);
            // With every slot taken, the drag ends as if the finger had lifted.
            onTouchEnded();
            return true;
        }
        drop(held, *area, *slot);
        return true;
    }
    return false;
}

// Takes the object out of the hand before the glide, so the drag and the tween do not both move
// it. `stop` is left alone here and cleared by arrive(): the slot has no child until then, and a
// second object picked meanwhile could be given the same one.
void RoomController::drop(Object& held, Object& area, Object& slot) {
    letGo();
    if (rules().dropHidesPlacingHints) showAll(placingIndicators, false);
    if (rules().dropStandsUpright) held.setRotation(Quat{});
    startRoutine(glideIntoSlot(&held, &area, &slot));
}

// It shrinks and glides into its slot; then it is put away there.
Routine RoomController::glideIntoSlot(Ref<Object> placed, Ref<Object> area, Ref<Object> slot) {
    Tween::scale(*placed, kPlacedScale, kScaleSeconds);
    co_await Tween::move(*placed, slot->position(), kGlideSeconds);
    arrive(placed, area, slot);
}

// The references are checked again because the scene may have changed during the glide. Both ways
// out clear `stop`; otherwise presses would stay ignored.
void RoomController::arrive(Ref<Object> placed, Ref<Object> area, Ref<Object> slot) {
    if (!placed || !area || !slot) {
        Log::line("a placed object, its area or its slot is gone");
        stop = false;
        return;
    }
    // Becoming the slot's child is what marks the slot as taken for freeSlot().
    placed->setParent(slot.get(), true);
    placed->setPosition(slot->position());
    setSortingLayer(*placed, kDefaultLayer);
    if (rules().hasCupboards) placing.holding = false;
    // Must come before the empty check below, which ends the task once the last object has left
    // this list.
    if (auto i = indexOf(objectsToPlace, placed.get()))
        eraseAt(objectsToPlace, *i, "objectsToPlace");
    if (completePS) {
        completePS->object().setPosition(slot->position());
        completePS->play();
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(completeSound);
    const size_t slotIndex = static_cast<size_t>(slot->siblingIndex());
    objectPlaced(*placed, *area, slotIndex);

    // Slots fill in order, so reaching the last one means the area is full: with three slots,
    // index 2 gives 2 + 1 == 3.
    if (slotIndex + 1 == area->childCount()) {
        if (auto i = indexOf(areaToPlaceObjects, area.get())) areaFull(*i, *area);
    }
    if (objectsToPlace.empty()) placingFinished();
    stop = false;
}

// `index` is the area's place in its list before the erase. Where the room's rule says so, the
// hint and door entries at the same index go too, which keeps the remaining entries of those lists
// in step with the areas.
void RoomController::areaFull(size_t index, const Object& area) {
    eraseAt(areaToPlaceObjects, index, "areaToPlaceObjects");
    switch (rules().fullArea) {
        case FullArea::HintAndDoor:
            eraseAt(placingIndicators, index, "placingIndicators");
            eraseAt(openDoor, index, "openDoor");
            break;
        case FullArea::Hint:
            eraseAt(placingIndicators, index, "placingIndicators");
            break;
        case FullArea::NamedHint: {
            const auto& names = rules().namedHintAreas;
            if (std::find(names.begin(), names.end(), area.name) != names.end())
                eraseAt(placingIndicators, index, "placingIndicators");
            break;
        }
    }
}

// Removing the task may empty `tasks`, which checkLevelEnd() takes as the end of the level. The
// mini-game's hint and its ready flag are set together, so the hint appears just as its pop-up may
// be opened.
void RoomController::placingFinished() {
    const bool clearsHints = rules().placingEndClearsHints;
    if (clearsHints) {
        showAt(placingIndicators, 0, false, "placingIndicators");
        eraseAt(openDoor, 0, "openDoor");
    }
    taskComplete();
    removeTask();
    show(miniGameObjectIndicator, true);
    popUps.miniGameReady = true;
    if (clearsHints) {
        placingIndicators.clear();
        placing.open = false;
    }
}

// Entry j of `openDoor` belongs to hint j. With doors {open, closed}, hint 0 hides, hint 1 shows,
// and the waiting objects animate because one door is open.
void RoomController::placingStep() {
    if (objectsToPlace.empty() || !placing.open || placingIndicators.empty()) return;
    bool anyOpen = false;
    for (size_t j = 0; j < openDoor.size(); ++j) {
        showAt(placingIndicators, j, !openDoor[j], "placingIndicators");
        if (!openDoor[j]) continue;
        anyOpen = true;
        // A held object stays in `objectsToPlace` until it arrives, so switching animators on now
        // would also wake the one in the hand, which pick() had stilled.
        if (!placing.holding) animateObjectsToPlace(true);
    }
    // An empty door list leaves the animators as they are; only a list with every door closed
    // stills the objects.
    if (!openDoor.empty() && !anyOpen) animateObjectsToPlace(false);
}

}  // namespace tn
