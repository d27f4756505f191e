#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "rooms/core/room_controller.h"
#include "rooms/core/room_steps.h"
#include "shell/sound_manager.h"

namespace tn {

void RoomController::computeLocation() {
    const Camera* camera = mainCamera(engine());
    if (!camera) return;
    Vec3 world = camera->screenToWorld(engine().system<Input>().pointerPosition());
    location = {world.x, world.y, 0};
}

bool RoomController::touched(const Ref<Object>& item) const {
    auto bounds = colliderBounds(item.get());
    return bounds && bounds->contains(location.xy());
}

// `previousPosition` is where a release puts the item back, so it is read after the glide is
// killed: an item caught halfway returns to that halfway point.
void RoomController::pick(Object& item, const char* layer) {
    Tween::kill(item);  // a thing still gliding stops where the finger takes it
    selectedItem = &item;
    stop = true;
    enableAnimator(item, false);
    playClick();
    setSortingLayer(item, layer);
    previousPosition = item.position();
}

void RoomController::pickWhereTouched(Object& item, const char* layer) {
    pick(item, layer);
    grip = item.position() - location;
}

void RoomController::onTouchBegin() {
    computeLocation();
    if (stop) return;
    if (popUps.open) {
        if (pressForStep()) return;
        if (inRepairPopUp())
            repairPopUpTouchBegin();
        else if (inMiniGamePopUp())
            miniGamePopUpTouchBegin();
        return;
    }
    // A press takes one thing. Tools rest side by side, and a wiggling tool's bounds reach into
    // its neighbour's: of the tools under the finger, the nearest is taken.
    if (Object* tool = toolUnderFinger()) {
        pick(*tool);
        if (tool == mop.get())
            showAll(puddleIndicators, true);
        else if (tool == brush.get())
            showAll(webIndicators, true);
        else if (cleaning.spongeSoaped)
            showAll(dirtIndicators, true);
        else
            show(soapBottleIndicator, true);
        return;
    }
    if (!objectsToPlace.empty() && placing.open) pickForPlacing();
    if (selectedItem) return;
    if (popUps.repairReady && touched(toRepairObject)) openRepairPopUp();
    if (popUps.miniGameReady && touched(miniGameObject)) openMiniGamePopUp();
}

Object* RoomController::toolUnderFinger() const {
    Object* nearest = nullptr;
    float nearestDistance = 0;
    for (const Ref<Object>* tool : {&mop, &brush, &sponge}) {
        if (!touched(*tool)) continue;
        const float d = ((*tool)->position().xy() - location.xy()).length();
        // The comparison is strict, so at equal distances the earlier tool in the order mop,
        // brush, sponge wins.
        if (!nearest || d < nearestDistance) {
            nearest = tool->get();
            nearestDistance = d;
        }
    }
    return nearest;
}

void RoomController::pickForPlacing() {
    for (const Ref<Object>& item : objectsToPlace) {
        if (!touched(item)) continue;
        pick(*item);
        if (rules().pickShowsPlacingHints) showAll(placingIndicators, true);
        if (rules().hasCupboards) placing.holding = true;
        return;
    }
}

Vec3 RoomController::followPoint(const Object& held) const {
    // The brush is held by its ferrule, between handle and bristles: the bristles work just
    // below the finger and still show beside it, and a cobweb up in a corner is brushed with
    // the finger well on the screen.
    constexpr float kBrushFerruleBelowCentre = 0.3f;
    const float lift = &held == brush.get() ? kBrushFerruleBelowCentre : 0;
    return {location.x, location.y + lift, 0};
}

void RoomController::onTouchMoved() {
    Object* held = selectedItem.get();
    if (!held) return;
    computeLocation();

    held->setPosition(followPoint(*held));
    if (Vec3::distance(lastPosition, held->position()) == 0) return;
    // Only frames in which the object moved count, so a finger whose moves reach the game on
    // every other frame cleans as one that moves on each: a frame of movement arms the gate,
    // the next one opens it. A resting finger never cleans.
    if (moveGate.armed == 0) {
        moveGate.from = held->position();
        moveGate.armed = 1;
    } else {
        const Vec3 d = moveGate.from - held->position();
        if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) moveGate.armed = 0;
    }
    if (dragChecks(*held)) return;
    lastPosition = held->position();
}

bool RoomController::dragChecks(Object& held) {
    if (held.name == "mop" || held.name == "brush" || held.name == "sponge")
        return cleaningChecks(held);
    const bool toPlace = std::any_of(objectsToPlace.begin(), objectsToPlace.end(),
                                     [&](const Ref<Object>& o) { return o.get() == &held; });
    if (toPlace) return placingChecks(held);
    return dropForStep(held) || dragOther(held);
}

void RoomController::onTouchEnded() {
    Object* held = selectedItem.get();
    if (!held) return;
    const PopUpRelease* inPopUp = !popUps.open      ? nullptr
                                  : inRepairPopUp() ? &rules().repairRelease
                                                    : &rules().miniGameRelease;
    if (inPopUp && inPopUp->ignored) return;

    if (!inPopUp || inPopUp->returns) held->setPosition(previousPosition);
    for (auto* hints : {&puddleIndicators, &dirtIndicators, &webIndicators, &placingIndicators,
                        &repairingIndicators})
        showAll(*hints, false);
    show(soapBottleIndicator, false);
    hideRoomHints();
    if (inPopUp) {
        setSortingLayer(*held, kPopUpLayer);
        if (inPopUp->animatorOn) enableAnimator(*held, true);
        releasedInPopUp(*held);
    } else {
        setSortingLayer(*held, kDefaultLayer);
        enableAnimator(*held, true);
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->stopLoop();
    selectedItem.reset();
    if (rules().releaseClearsHoldItem) placing.holding = false;
    stop = false;
}

}  // namespace tn
