// The kitchen's hinge repair: the screwdriver unscrews each old screw on the close-up handle,
// the old hinge drops away and the new one comes in, it goes into its place, the new screws go
// into its holes, and the screwdriver tightens each of them on the handle.
#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "rooms/core/room_steps.h"
#include "rooms/kitchen/handle_rotation.h"
#include "rooms/kitchen/kitchen_script.h"

namespace tn {

namespace {

// Fixed points of the pop-up.
constexpr Vec3 kWorkSpot{3, -2.2f, 0};       // a tool or part is brought here to be used,
                                             // the screwdriver's handle within the frame
constexpr Vec3 kParking{6.8f, -2.2f, 0};     // a finished tool leaves to here, out of view
constexpr Vec3 kHingeDrop{-0.3f, -4.6f, 0};  // the old hinge falls out of view
constexpr float kHingeDropSeconds = 0.65f;

void enableCollider(const Ref<Object>& item, bool on) {
    if (auto* collider = item ? item->get<Collider2D>() : nullptr) collider->setEnabled(on);
}

// Removes `item` from `list` and the entry at the same place from `hints`, keeping them parallel.
void eraseWithHint(std::vector<Ref<Object>>& list, std::vector<Ref<Object>>& hints,
                   const Object* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != item) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < hints.size()) hints.erase(hints.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace

// ---- opening and touches ----

// The repair in the child's order. The screwdriver's own work (set on a screw, the handle
// turned round) is the touch hooks' below; the sequence hears when a set of screws is done.
Routine KitchenScript::repairSequence() {
    // The screwdriver comes and the child turns each old screw out with it.
    bringObjects();
    co_await screwsDone_;

    // The old hinge drops away, the screwdriver leaves and the new hinge comes in.
    if (!oldHinge || !screwdriver || !newHinge) {
        Log::line("no hinges to swap");
        co_return;
    }
    const Ref<Object> driver = screwdriver;
    const Ref<Object> hinge = newHinge;
    co_await Tween::move(*oldHinge, kHingeDrop, kHingeDropSeconds);
    co_await glide(*driver, kWorkSpot);
    co_await glide(*driver, kParking);
    co_await bringIn(*hinge, kWorkSpot);
    setAnticlockwise(false);
    repair.oldHingeOff = true;

    // The new hinge into its place; the new screws come.
    co_await dropOn(hinge, newHingeArea);
    // Taken mid-wiggle, it still leans: it straightens as it goes into its place.
    Tween::rotateTo(*hinge, newHingeArea->eulerAngles().z, kGlideSeconds);
    co_await glide(*hinge, newHingeArea->position());
    setSortingLayer(*hinge, kPopUpLayer);
    stepDone(hinge->position());
    newHinge.reset();
    if (!screwSet) {
        Log::line("no screws to bring");
        co_return;
    }
    co_await bringIn(*screwSet, kWorkSpot, newScrews);

    // Each new screw into a hole, then the screwdriver comes back and tightens each of them.
    co_await screwsDone_;
    resetValue();
    bringObjects();
    co_await screwsDone_;

    // The screwdriver leaves: the door is mended.
    if (!screwdriver) co_return;
    co_await glide(*screwdriver, kWorkSpot);
    co_await glide(*screwdriver, kParking);
    exitPopUp();
}

void KitchenScript::bringObjects() {
    startRoutine(bringSequence());
}

Routine KitchenScript::bringSequence() {
    co_await wait(1.0);
    if (!screwdriver) {
        Log::line("no screwdriver to bring");
        co_return;
    }
    co_await bringIn(*screwdriver, kWorkSpot);
}

// A screw in its hole stays there: the screwdriver, left lying over the hinge after a screw is
// tightened, is taken rather than the screw under it.
bool KitchenScript::inHole(const Object& screw) const {
    return std::find(screwAreasR.begin(), screwAreasR.end(), screw.parent()) != screwAreasR.end();
}

// The new hinge is the sequence's (dropOn); of the screwdriver and a new screw both under the
// finger, the screw is taken.
// A new screw not in its hole yet once the new hinge is in, else the screwdriver; the new hinge
// is the sequence's step.
Object* KitchenScript::repairStepTarget() const {
    if (repair.oldHingeOff && !newHinge)
        for (const Ref<Object>& screw : newScrews)
            if (screw && !inHole(*screw)) return screw.get();
    return screwdriver && screwdriver->activeSelf() ? screwdriver.get() : nullptr;
}

bool KitchenScript::roomHintShows() const {
    return anyShown(oldScrewIndicator) || anyShown(screwIndicator) ||
           (rotationIndicator && rotationIndicator->activeInHierarchy());
}

void KitchenScript::repairPopUpTouchBegin() {
    if (touched(screwdriver)) {
        pick(*screwdriver, kPopUpDragLayer);
        showAll(repair.oldHingeOff ? screwIndicator : oldScrewIndicator, true);
    }
    for (const Ref<Object>& screw : newScrews) {
        if (!touched(screw) || inHole(*screw)) continue;
        pick(*screw, kPopUpDragLayer);
        enableAnimators(newScrews, false);
        showAll(screwIndicator, true);
        break;
    }
}

// ---- the screwdriver on a screw: the handle takes over ----

bool KitchenScript::dragScrewdriver() {
    if (!repair.oldHingeOff) {
        for (const Ref<Object>& screw : oldScrews) {
            if (!overlaps(screw.get(), screwdriverCollider.get())) continue;
            setOnScrew(*screw, screw.get(), true);
            return true;
        }
        return false;
    }
    for (const Ref<Object>& hole : screwAreas) {
        if (!overlaps(hole.get(), screwdriverCollider.get())) continue;
        Object* screw = hole->child(0);
        if (!screw) Log::line(hole->name + " holds no screw to tighten");
        setOnScrew(*hole, screw, false);
        return true;
    }
    return false;
}

void KitchenScript::setOnScrew(Object& target, Object* bolt, bool unscrewing) {
    letGo();
    showAll(oldScrewIndicator, false);
    showAll(screwIndicator, false);
    show(screwdriver, false);
    for (const Ref<Object>& view : {screwdriverFrontView, rotationIndicator}) {
        if (!view) continue;
        view->setPosition(target.position());
        view->setActive(true);
    }
    if (auto* arrow = rotationIndicator ? rotationIndicator->get<SpriteRenderer>() : nullptr)
        arrow->setFlipX(unscrewing);
    enableCollider(screwdriverFrontView, true);
    if (auto* handle =
            screwdriverFrontView ? screwdriverFrontView->get<handleRotation>() : nullptr) {
        handle->bolt = bolt;
        handle->nutSound = screwSound;
    } else {
        Log::line("no handle to turn");
    }
    screwTemp = &target;
}

void KitchenScript::next() {
    if (!screwTemp) {
        Log::line("no screw to finish");
        return;
    }
    const Ref<Object> done = screwTemp;
    show(screwdriverFrontView, false);
    show(rotationIndicator, false);
    stepDone(done->position());
    enableCollider(screwdriverFrontView, false);
    show(screwdriver, true);
    if (anticlockwise()) {
        done->setActive(false);
        eraseWithHint(oldScrews, oldScrewIndicator, done.get());
        if (oldScrews.empty()) {
            screwsDone_.fire();
            return;
        }
    } else {
        eraseWithHint(screwAreas, screwIndicator, done.get());
        if (screwAreas.empty()) {
            screwsDone_.fire();
            return;
        }
    }
    if (screwdriver) enableAnimator(*screwdriver, true);
    stop = false;
}

// ---- the new screws ----

bool KitchenScript::dropInHole(Object& screw) {
    if (std::find(newScrews.begin(), newScrews.end(), &screw) == newScrews.end()) return false;
    for (const Ref<Object>& hole : screwAreas) {
        if (!overlaps(hole.get(), &screw)) continue;
        letGo();
        showAll(screwIndicator, false);
        startRoutine(placeScrew(&screw, hole));
        return true;
    }
    return false;
}

Routine KitchenScript::placeScrew(Ref<Object> screw, Ref<Object> hole) {
    co_await glide(*screw, hole->position());
    if (!hole) co_return;
    setSortingLayer(*screw, kPopUpLayer);
    stepDone(hole->position());
    screw->setParent(hole.get());
    eraseWithHint(screwAreas, screwIndicator, hole.get());
    eraseItem(newScrews, screw.get());
    if (!newScrews.empty()) {
        enableAnimators(newScrews, true);
        stop = false;
        co_return;
    }
    screwsDone_.fire();
}

void KitchenScript::resetValue() {
    refill(newScrews, newScrewsR);
    refill(screwIndicator, screwIndicatorR);
    refill(screwAreas, screwAreasR);
}

// The door hangs straight again.
void KitchenScript::repairPopUpClosed() {
    show(barImage, false);
    show(toRepairObject, false);
    toRepairObject.reset();
    setAnticlockwise(true);
    show(fixedDoor, true);
}

}  // namespace tn
