// The lounge's door repair: hammer the old door off, bring in the new door, its hinge and its
// screws, drive the screws with the machine and tap the door shut.
#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "rooms/core/room_steps.h"
#include "rooms/lounge/lounge_script.h"
#include "shell/sound_manager.h"

namespace tn {

namespace {

// Fixed points of the pop-up.
constexpr Vec3 kWorkSpot{1.75f, -2.14f, 0};    // each tool or part is brought here
constexpr Vec3 kDoorArrival{1.75f, -1.5f, 0};  // where the new door comes in
constexpr Vec3 kParking{6.35f, -2.14f, 0};     // a finished tool leaves to here

constexpr float kHammerReach = 0.1f;  // to the old door
constexpr float kSwingSeconds = 0.3f;
constexpr float kSwingDegrees = 60;
constexpr int kBlowsPerUse = 2;
// The machine's tip against a hole at P: where it waits and where a driven screw leaves it.
constexpr Vec3 kMachineApproach{1.2f, -1.2f, 0};
constexpr Vec3 kMachineDriven{0.94f, -1.1f, 0};
constexpr Vec3 kScrewDriven{-0.2f, 0.12f, 0};  // how far a screw turns in

// The front holes are drawn over the door's lower edge, the back ones over its upper edge.
void orderScrewForHole(Object& screw, const Object& hole) {
    auto* sprite = screw.get<SpriteRenderer>();
    if (!sprite) return;
    if (hole.name == "screwPlacing" || hole.name == "screwPlacing (1)")
        sprite->setSortingOrder(5);
    else if (hole.name == "screwPlacing (2)" || hole.name == "screwPlacing (3)")
        sprite->setSortingOrder(9);
}

}  // namespace

// ---- opening and touches ----

// The repair in the child's order. The tools' own work (a hammer's blows, the machine driving
// a screw) and the screws, each into any hole, are the touch hooks' below; the sequence hears
// when each is done.
Routine LoungeScript::repairSequence() {
    // The hammer comes; `maxHitsOnDoor` uses of it bring the old door down.
    bringObjects();
    co_await partsDone_;
    const Ref<Object> hammer = tool.empty() ? Ref<Object>() : tool[0];
    if (!hammer) co_return;
    co_await glide(*hammer, kParking);

    // The new door comes and goes into the frame; the hinge comes.
    const Ref<Object> door = openNewDoor;
    if (!door) {
        Log::line("no new door to bring");
        co_return;
    }
    co_await bringIn(*door, kDoorArrival);
    repair.useDoor = true;
    eraseItem(tool, hammer.get());
    finishStep();
    co_await dropOn(door, doorPlacingPoint);
    const Vec3 doorAt = doorPlacingPoint->position();
    Tween::scale(*door, {1, 1, 1}, kGlideSeconds);
    co_await glide(*door, doorAt);
    partPlaced(*door, doorAt);
    repair.useDoor = false;
    if (!hinge) {
        Log::line("no hinge to bring");
        co_return;
    }
    co_await bringIn(*hinge, kWorkSpot);
    repair.useHinge = true;

    // The hinge onto the door; the screws come and go into the holes, any screw in any hole.
    const Ref<Object> doorHinge = hinge;
    co_await dropOn(doorHinge, hingePlacingPoint);
    const Vec3 hingeAt = hingePlacingPoint->position();
    co_await glide(*doorHinge, hingeAt);
    partPlaced(*doorHinge, hingeAt);
    repair.useHinge = false;
    if (!screwSet) {
        Log::line("no screws to bring");
        co_return;
    }
    co_await bringIn(*screwSet, kWorkSpot, screws);
    repair.useScrews = true;
    co_await partsDone_;
    resetValue();
    repair.useScrews = false;
    // The empty tray leaves the bench, making room for the screw machine.
    if (screwSet) glide(*screwSet, kParking);

    // The screw machine comes and drives each screw in, then leaves.
    bringObjects();
    co_await partsDone_;
    const Ref<Object> machine = tool.empty() ? Ref<Object>() : tool[0];
    if (!machine) co_return;
    co_await glide(*machine, kWorkSpot);
    co_await glide(*machine, kParking);
    showStep(true);
    eraseItem(tool, machine.get());
    repair.useDoor = true;
    repair.doorRepaired = true;
    stop = false;

    // A tap swings the mended door shut.
    co_await tapOn(door);
    closingTap();
}

void LoungeScript::bringObjects() {
    startRoutine(bringSequence());
}

// Wait 1 s; the first tool glides to the work spot over 1 s; then it wakes and touches are free.
Routine LoungeScript::bringSequence() {
    co_await wait(1.0);
    if (tool.empty() || !tool[0]) {
        Log::line("no tool to bring");
        co_return;
    }
    // Taken already while it waited: it is in the player's hand.
    if (selectedItem == tool[0]) co_return;
    co_await bringIn(*tool[0], kWorkSpot);
}

bool LoungeScript::isFirstTool(const Object& item) const {
    return !tool.empty() && tool[0] == &item;
}

// The new door and the hinge are the sequence's (dropOn, tapOn).
void LoungeScript::repairPopUpTouchBegin() {
    if (!tool.empty() && touched(tool[0])) {
        Object& taken = *tool[0];
        pick(taken, kPopUpDragLayer);
        if (taken.name == "hammer") showStep(true);
    }
    if (!screws.empty() && repair.useScrews) pickScrew();
}

void LoungeScript::pickScrew() {
    auto it = std::find_if(screws.begin(), screws.end(),
                           [&](const Ref<Object>& s) { return touched(s); });
    if (it == screws.end()) return;
    showAll(screwIndicators, true);
    pick(**it, kPopUpDragLayer);
    enableAnimators(screws, false);
}

bool LoungeScript::dragOther(Object& held) {
    if (!inRepairPopUp()) return false;
    if (isFirstTool(held) && held.name == "hammer") {
        if (!overlaps(&held, rustedCloseDoor.get())) return false;
        letGo();
        showStep(false);
        startRoutine(hammerUse(&held));
        return true;
    }
    if (isFirstTool(held) && held.name == "screwMachine") {
        if (toolCollider.empty()) {
            Log::line("toolCollider has no entry 0");
            return false;
        }
        for (const Ref<Object>& hole : screwPlacingAreas) {
            Object* screw = hole ? hole->child(0) : nullptr;
            if (!screw || !overlaps(screw, toolCollider[0].get())) continue;
            letGo();
            startRoutine(driveScrew(&held, hole));
            return true;
        }
        return false;
    }
    if (std::find(screws.begin(), screws.end(), &held) != screws.end()) {
        for (const Ref<Object>& hole : screwPlacingAreas) {
            if (!overlaps(&held, hole.get())) continue;
            letGo();
            startRoutine(placeScrew(&held, hole));
            return true;
        }
    }
    return false;
}

// The loose screws, else the tool in use (the hammer, then the machine); the door and the hinge
// are the sequence's steps.
Object* LoungeScript::repairStepTarget() const {
    if (repair.useScrews) {
        for (const Ref<Object>& screw : screws)
            if (screw) return screw.get();
        return nullptr;
    }
    return tool.empty() ? nullptr : tool[0].get();
}

bool LoungeScript::roomHintShows() const {
    return anyShown(screwIndicators);
}

void LoungeScript::hideRoomHints() {
    showAll(screwIndicators, false);
}

void LoungeScript::releasedInPopUp(Object& held) {
    if (!inRepairPopUp()) return;
    if (repair.useScrews)
        enableAnimators(screws, true);
    else
        enableAnimator(held, true);
}

// A routine goes on after a tween only while the tween's object is there, so the object of
// the tween just awaited can be used at once; other objects are tested first.

// ---- the hammer: two blows a use, `maxHitsOnDoor` uses bring the old door down ----

Routine LoungeScript::hammerUse(Ref<Object> hammer) {
    co_await Tween::move(*hammer, rustedCloseDoor->position(), kHammerReach);
    for (int blow = 0; blow < kBlowsPerUse; ++blow) {
        co_await Tween::rotateBy(*hammer, kSwingDegrees, kSwingSeconds);
        playEffect(hammerSound);
        if (rustedCloseDoor) playAt(hitEffect, rustedCloseDoor->position());
        co_await Tween::rotateBy(*hammer, -kSwingDegrees, kSwingSeconds);
    }
    stepDone(rustedCloseDoor ? rustedCloseDoor->position() : hammer->position());
    const bool doorOff = ++hitCount == maxHitsOnDoor;
    if (doorOff) {
        hitCount = 0;
        show(rustedCloseDoor, false);
    }
    co_await glide(*hammer, kWorkSpot);
    setSortingLayer(*hammer, kPopUpLayer);
    if (doorOff) {
        partsDone_.fire();
        co_return;
    }
    // Ready for the next use.
    enableAnimator(*hammer, true);
    stop = false;
}

// ---- the parts ----

void LoungeScript::partPlaced(Object& part, Vec3 at) {
    finishStep();
    stepDone(at);
    setSortingLayer(part, kPopUpLayer);
}

// ---- the screws: one a hole ----

Routine LoungeScript::placeScrew(Ref<Object> screw, Ref<Object> hole) {
    showAll(screwIndicators, false);
    setSortingLayer(*screw, kPopUpLayer);
    orderScrewForHole(*screw, *hole);
    co_await glide(*screw, hole->position());
    if (!hole) {
        Log::line("a screw's hole is gone");
        co_return;
    }
    screw->setParent(hole.get(), true);
    eraseItem(screwPlacingAreas, hole.get());
    eraseItem(screws, screw.get());
    stepDone(screw->position());
    if (!screws.empty()) {
        enableAnimators(screws, true);
        stop = false;
        co_return;
    }
    partsDone_.fire();
}

void LoungeScript::resetValue() {
    refill(screws, screwsR);
    refill(screwIndicators, screwIndicatorsR);
    refill(screwPlacingAreas, screwPlacingAreasR);
}

// ---- the screw machine: drives the screw of each hole ----

Routine LoungeScript::driveScrew(Ref<Object> machine, Ref<Object> hole) {
    const Ref<Object> screw(hole->child(0));
    co_await glide(*machine, hole->position() + kMachineApproach);
    if (!hole || !screw) {
        Log::line("a screw or its hole is gone");
        co_return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->playLoop(screwMachineSound);
    Tween::move(*screw, screw->position() + kScrewDriven, screwDriveSeconds);
    co_await Tween::move(*machine, hole->position() + kMachineDriven, screwDriveSeconds);

    const auto it = std::find(screwPlacingAreas.begin(), screwPlacingAreas.end(), hole);
    if (!hole || it == screwPlacingAreas.end()) {
        Log::line("a driven screw's hole is gone");
        co_return;
    }
    const size_t i = static_cast<size_t>(it - screwPlacingAreas.begin());
    const Vec3 at = hole->position();
    show(screw, false);
    showAt(screwHeads, i, true, "screwHeads");
    if (SoundManager* sound = SoundManager::instance.get()) sound->stopLoop();
    // Nothing waits for the way back: the player may take the machine again at once.
    glide(*machine, at + kMachineApproach);
    eraseAt(screwHeads, i, "screwHeads");
    eraseAt(screwPlacingAreas, i, "screwPlacingAreas");
    stepDone(at);
    if (!screwPlacingAreas.empty()) {
        enableAnimator(*machine, true);
        stop = false;
        co_return;
    }
    partsDone_.fire();
}

// ---- the closing tap ----

void LoungeScript::closingTap() {
    showStep(false);
    finishStep();
    show(openNewDoor, false);
    show(closeDoor, true);
    show(hinge, false);
    playEffect(closeDoorSound);
    show(toRepairObject, false);
    toRepairObject.reset();
    show(fixedDoor, true);
    repair.doorRepaired = false;
    stop = true;
    exitPopUp();
}

void LoungeScript::repairPopUpClosed() {
    animateObjectsToPlace(true);
}

}  // namespace tn
