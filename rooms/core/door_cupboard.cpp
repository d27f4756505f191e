#include "rooms/core/door_cupboard.h"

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
constexpr double kSlideTime = 1.0;   // a sliding door's animation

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

void CupboardDoor::start() {
    slidingDoorOpened = false;
    slidingDoorOpened1 = false;
    doorOpened = false;
    doorClosed = true;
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
    location = camera->screenToWorld(engine().system<Input>().pointerPosition());
    location.z = 0;
    if (stop) return;
    pressHingedDoor();
    if (hasLeftDoor()) pressLeftDoor();
    pressRightDoor();
}

void CupboardDoor::pressHingedDoor() {
    if (doorClose && !doorOpened && hits(doorClose.get(), location)) {
        Log::line("open");
        setActive(doorClose, false);
        setActive(doorOpen, true);
        playEffect(doorSound);
        report(DoorMove::HingedOpened, doorClose);
        doorOpened = true;
        doorClosed = false;
        if (hasPlacingObject) startRoutine(halt1());
    }
    // Runs on what the opening left: an open door under the same point closes again.
    if (doorOpen && !doorClosed && hits(doorOpen.get(), location)) {
        Log::line("close");
        setActive(doorOpen, false);
        setActive(doorClose, true);
        doorOpened = false;
        doorClosed = true;
        report(DoorMove::HingedClosed, doorOpen);
        playEffect(doorCloseSound);
        if (hasPlacingObject) checkChild();
    }
}

void CupboardDoor::pressLeftDoor() {
    if (!slidingDoorLeft || !hitsBox(slidingDoorLeft.get(), location)) return;
    if (!slidingDoorOpened) {
        slide(slidingDoorLeft, "OpenDoorAnimation");
        playLoop(slidingDoorOpenSound);
        setBoxCollider(slidingDoorRight, false);
        slidingDoorOpened = true;
        setCollider(dirt, false);
        stop = true;
        startRoutine(halt());
    } else {
        slide(slidingDoorLeft, "CloseDoorAnimation");
        playEffect(slidingDoorCloseSound);
        slidingDoorOpened = false;
        setCollider(dirt, true);
        stop = true;
        checkChild1();
        startRoutine(halt2());
    }
}

void CupboardDoor::pressRightDoor() {
    if (!slidingDoorRight || !hitsBox(slidingDoorRight.get(), location)) return;
    if (!slidingDoorOpened1) {
        slide(slidingDoorRight, "OpenDoor1Animation");
        playLoop(slidingDoorOpenSound);
        if (hasLeftDoor()) setBoxCollider(slidingDoorLeft, false);
        slidingDoorOpened1 = true;
        report(DoorMove::SlidingOpened, slidingDoorRight);
        setCollider(dirt, false);
        stop = true;
        startRoutine(halt3());
    } else {
        slide(slidingDoorRight, "CloseDoor1Animation");
        playEffect(slidingDoorCloseSound);
        slidingDoorOpened1 = false;
        setCollider(dirt, true);
        checkChild2();
        stop = true;
        startRoutine(halt4());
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
    const std::string_view name = pressed ? std::string_view(pressed->name) : std::string_view();
    if (room->cupboardMoved({kind(), move, name}) != DoorAnswer::Locks) return;
    if (hinged) {
        lockHingedDoor();
    } else {
        lockSlidingDoor();
    }
}

void CupboardDoor::checkChild() {
    setInsideColliders(doorOpened);
}
void CupboardDoor::checkChild1() {
    setInsideColliders(slidingDoorOpened);
}
void CupboardDoor::checkChild2() {
    setInsideColliders(slidingDoorOpened1);
}

void CupboardDoor::setInsideColliders(bool on) {
    for (const Ref<Object>& o : placingObject) setCollider(o, on);
}

Routine CupboardDoor::halt1() {
    co_await wait(kHingeDelay);
    checkChild();
}

Routine CupboardDoor::halt() {
    co_await wait(kSlideTime);
    stopLoop();
    if (slidingDoorOpened) {
        stopSliding(slidingDoorLeft);
        checkChild1();
        stop = false;
    }
}

Routine CupboardDoor::halt2() {
    co_await wait(kSlideTime);
    if (!slidingDoorOpened) {
        stopSliding(slidingDoorLeft);
        setBoxCollider(slidingDoorRight, true);
        stop = false;
    }
}

Routine CupboardDoor::halt3() {
    co_await wait(kSlideTime);
    if (slidingDoorOpened1) {
        stopLoop();
        stopSliding(slidingDoorRight);
        checkChild2();
        stop = false;
    }
}

Routine CupboardDoor::halt4() {
    co_await wait(kSlideTime);
    if (!slidingDoorOpened1) {
        stopSliding(slidingDoorRight);
        if (hasLeftDoor()) setBoxCollider(slidingDoorLeft, true);
        report(DoorMove::SlidingClosed, slidingDoorRight);
        stop = false;
    }
}

}  // namespace tn
