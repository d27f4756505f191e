/*
 * Turns a pointer press into door moves: the press point becomes a world position and is tried on
 * the hinged door, then the left and then the right sliding door. The hinged door swaps two
 * objects at once, while a sliding door plays an animation and a routine ends the move a second
 * later. `sliding_` joins those two halves: the press sets it, the routine clears it, and presses
 * in between are dropped. The hinged and the right door pass their moves through `report` to the
 * room controller, whose answer may lock them; the left door's moves are not reported.
 */
#include "rooms/core/door_cupboard.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "rooms/core/room_controller.h"
#include "shell/sound_manager.h"

namespace tn {
namespace {

constexpr double kHingeDelay = 0.5;  // the hinged door swings before the things inside wake
// Also how long presses are ignored after a slide starts. A longer animation would be cut short,
// as the animator is switched off when this time is up.
constexpr double kSlideTime = 1.0;   // a sliding door's animation

// An empty door is never hit, which is how a locked door, its reference reset, drops out of play.
bool hits(const Object* door, Vec3 at) {
    const Collider2D* c = door ? door->get<Collider2D>() : nullptr;
    return c && c->overlapPoint(at.xy());
}

bool hitsBox(const Object* door, Vec3 at) {
    const BoxCollider2D* c = door ? door->get<BoxCollider2D>() : nullptr;
    return c && c->overlapPoint(at.xy());
}

void setActive(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

void setCollider(const Ref<Object>& o, bool on) {
    if (Collider2D* c = o ? o->get<Collider2D>() : nullptr) c->setEnabled(on);
}

void setBoxCollider(const Ref<Object>& o, bool on) {
    if (BoxCollider2D* c = o ? o->get<BoxCollider2D>() : nullptr) c->setEnabled(on);
}

// Starts a sliding door's state with its animator switched on.
void slide(const Ref<Object>& door, const char* state) {
    if (Animator* a = door ? door->get<Animator>() : nullptr) {
        a->play(state);
        a->setEnabled(true);
    }
}

// Leaves a sliding door where its animation put it.
void stopSliding(const Ref<Object>& door) {
    if (Animator* a = door ? door->get<Animator>() : nullptr) a->setEnabled(false);
}

void playEffect(const ClipRef& clip) {
    if (SoundManager* s = SoundManager::instance.get()) s->playEffect(clip);
}

void playLoop(const ClipRef& clip) {
    if (SoundManager* s = SoundManager::instance.get()) s->playLoop(clip);
}

void stopLoop() {
    if (SoundManager* s = SoundManager::instance.get()) s->stopLoop();
}

}  // namespace

// Sets flags only: the scene itself has to show `doorClose` and hide `doorOpen`, since no object
// is switched before the first press.
void CupboardDoor::start() {
    slidingDoors = {};
    hingedOpen_ = false;
    hingedShut_ = true;
}

void CupboardDoor::update() {
    if (engine().system<Input>().pointerDown()) onTouchBegin();
}

void CupboardDoor::onTouchBegin() {
    const Camera* camera = mainCamera(engine());
    if (!camera) {
        Log::line("door " + object().name + ": no main camera");
        return;
    }
    location_ = camera->screenToWorld(engine().system<Input>().pointerPosition());
    location_.z = 0;
    // Holds back the hinged door too, not just the sliding ones.
    if (sliding_) return;
    pressHingedDoor();
    if (hasLeftDoor()) pressLeftDoor();
    pressRightDoor();
}

void CupboardDoor::pressHingedDoor() {
    if (doorClose && !hingedOpen_ && hits(doorClose.get(), location_)) {
        Log::line("open");
        setActive(doorClose, false);
        setActive(doorOpen, true);
        playEffect(doorSound);
        report(DoorMove::HingedOpened, doorClose);
        hingedOpen_ = true;
        hingedShut_ = false;
        if (hasPlacingObject) startRoutine(hingedDoorSwungOpen());
    }
    // Runs on what the opening left: an open door under the same point closes again.
    if (doorOpen && !hingedShut_ && hits(doorOpen.get(), location_)) {
        Log::line("close");
        setActive(doorOpen, false);
        // Has to come before the report: if the room answers Locks, `doorClose` is reset, and the
        // closed door could no longer be shown.
        setActive(doorClose, true);
        hingedOpen_ = false;
        hingedShut_ = true;
        report(DoorMove::HingedClosed, doorOpen);
        playEffect(doorCloseSound);
        // `hingedOpen_` is already false here, so the things inside go off at once; only opening
        // waits for `kHingeDelay`.
        if (hasPlacingObject) insideFollowsHingedDoor();
    }
}

// The dirt on the front is cleaned before the cupboard opens: an open sliding door switches it
// off, and a child would rub a stain that still shows and never goes.
bool CupboardDoor::dirtWaits() {
    // `fadeStains` takes a stain out of `dirts` once it is gone, so being in the list means it
    // still waits. Without dirt or a room controller the doors open freely.
    RoomController* room = dirt ? roomOnCamera(engine()) : nullptr;
    return room && std::find(room->dirts.begin(), room->dirts.end(), dirt) != room->dirts.end();
}

void CupboardDoor::pressLeftDoor() {
    if (!slidingDoorLeft || !hitsBox(slidingDoorLeft.get(), location_)) return;
    if (!slidingDoors.leftOpen) {
        if (dirtWaits()) return;
        slide(slidingDoorLeft, "OpenDoorAnimation");
        playLoop(slidingDoorOpenSound);
        // Off before `pressRightDoor` tries the same point, and until this door has slid shut, so
        // that at most one of the two is open.
        setBoxCollider(slidingDoorRight, false);
        slidingDoors.leftOpen = true;
        setCollider(dirt, false);
        sliding_ = true;
        startRoutine(leftDoorSlidOpen());
    } else {
        slide(slidingDoorLeft, "CloseDoorAnimation");
        playEffect(slidingDoorCloseSound);
        slidingDoors.leftOpen = false;
        setCollider(dirt, true);
        sliding_ = true;
        // Reads `leftOpen`, so it must follow the line that clears it.
        insideFollowsLeftDoor();
        startRoutine(leftDoorSlidShut());
    }
}

void CupboardDoor::pressRightDoor() {
    if (!slidingDoorRight || !hitsBox(slidingDoorRight.get(), location_)) return;
    if (!slidingDoors.rightOpen) {
        if (dirtWaits()) return;
        slide(slidingDoorRight, "OpenDoor1Animation");
        playLoop(slidingDoorOpenSound);
        if (hasLeftDoor()) setBoxCollider(slidingDoorLeft, false);
        slidingDoors.rightOpen = true;
        report(DoorMove::SlidingOpened, slidingDoorRight);
        setCollider(dirt, false);
        sliding_ = true;
        startRoutine(rightDoorSlidOpen());
    } else {
        slide(slidingDoorRight, "CloseDoor1Animation");
        playEffect(slidingDoorCloseSound);
        slidingDoors.rightOpen = false;
        setCollider(dirt, true);
        insideFollowsRightDoor();
        sliding_ = true;
        startRoutine(rightDoorSlidShut());
    }
}

void CupboardDoor::report(DoorMove move, const Ref<Object>& pressed) {
    RoomController* room = roomOnCamera(engine());
    if (!room) {
        Log::line("no room controller on the main camera");
        return;
    }
    const bool hinged = move == DoorMove::HingedOpened || move == DoorMove::HingedClosed;
    if (hinged && kind() == CupboardKind::TwoDoors && !room->inOwnScene()) return;
    // The view borrows the object's name. `pressed` may be the very field that locking resets, so
    // the lock waits until the room has answered.
    const std::string_view name = pressed ? std::string_view(pressed->name) : std::string_view();
    if (room->cupboardMoved({kind(), move, name}) != DoorAnswer::Locks) return;
    if (hinged) {
        lockHingedDoor();
    } else {
        lockSlidingDoor();
    }
}

void CupboardDoor::insideFollowsHingedDoor() {
    setInsideColliders(hingedOpen_);
}
void CupboardDoor::insideFollowsLeftDoor() {
    setInsideColliders(slidingDoors.leftOpen);
}
void CupboardDoor::insideFollowsRightDoor() {
    setInsideColliders(slidingDoors.rightOpen);
}

void CupboardDoor::setInsideColliders(bool on) {
    for (const Ref<Object>& o : placingObject) setCollider(o, on);
}

Routine CupboardDoor::hingedDoorSwungOpen() {
    co_await wait(kHingeDelay);
    // The flag is read now, not at the press: opened at 0 s and closed at 0.2 s, the door is shut
    // when this wakes at 0.5 s, and the colliders stay off.
    insideFollowsHingedDoor();
}

Routine CupboardDoor::leftDoorSlidOpen() {
    co_await wait(kSlideTime);
    stopLoop();
    if (slidingDoors.leftOpen) {
        stopSliding(slidingDoorLeft);
        insideFollowsLeftDoor();
        sliding_ = false;
    }
}

Routine CupboardDoor::leftDoorSlidShut() {
    co_await wait(kSlideTime);
    if (!slidingDoors.leftOpen) {
        stopSliding(slidingDoorLeft);
        // Not done at the closing press, because `pressRightDoor` runs next on the same point and
        // could open the right door where the boxes overlap.
        setBoxCollider(slidingDoorRight, true);
        sliding_ = false;
    }
}

Routine CupboardDoor::rightDoorSlidOpen() {
    co_await wait(kSlideTime);
    if (slidingDoors.rightOpen) {
        stopLoop();
        stopSliding(slidingDoorRight);
        insideFollowsRightDoor();
        sliding_ = false;
    }
}

Routine CupboardDoor::rightDoorSlidShut() {
    co_await wait(kSlideTime);
    if (!slidingDoors.rightOpen) {
        // Comes before the report, since a lock forgets `slidingDoorRight` and its animator could
        // then no longer be reached.
        stopSliding(slidingDoorRight);
        if (hasLeftDoor()) setBoxCollider(slidingDoorLeft, true);
        report(DoorMove::SlidingClosed, slidingDoorRight);
        sliding_ = false;
    }
}

}  // namespace tn
