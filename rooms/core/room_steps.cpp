/*
 * Lets a pop-up's sequence wait for the player's touch, and supplies the glides, sounds and hints
 * around it. An entry of `touchWaits_` without a `place` resumes its routine on a press; one with
 * a `place` is picked up by the press and resumes when dragged there. The front of
 * `repairingIndicators` is the current step's hint.
 */
#include "rooms/core/room_steps.h"

#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "rooms/core/room_controller.h"
#include "shell/sound_manager.h"

namespace tn {

void playEffect(const ClipRef& clip) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(clip);
}

void playClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(sound->buttonClick);
}

void playAt(const Ref<ParticleSystem>& effect, Vec3 where) {
    if (!effect) return;
    effect->object().setPosition(where);
    effect->play();
}

void enableAnimators(const std::vector<Ref<Object>>& items, bool on) {
    for (const Ref<Object>& item : items)
        if (item) enableAnimator(*item, on);
}

Tween RoomController::bringIn(Object& part, Vec3 to) {
    Tween in = glide(part, to);
    in.onComplete(ifAlive(this, &RoomController::wake, &part));
    return in;
}

// `parts` is handed to the callback by address, so the list must outlive the glide.
Tween RoomController::bringIn(Object& tray, Vec3 to, const std::vector<Ref<Object>>& parts) {
    Tween in = glide(tray, to);
    in.onComplete(ifAlive(this, &RoomController::wakeAll, &parts));
    return in;
}

void RoomController::wakeAll(const std::vector<Ref<Object>>* parts) {
    enableAnimators(*parts, true);
    stop = false;
}

void RoomController::wake(Ref<Object> part) {
    if (part) enableAnimator(*part, true);
    stop = false;
}

bool RoomController::pressForStep() {
    for (size_t i = 0; i < touchWaits_.size(); ++i) {
        // A copy, because the entry is erased before its routine resumes and may add new waits.
        const TouchWait step = touchWaits_[i];
        if (!touched(step.part)) continue;
        if (step.place) {
            if (step.ownClick) playClick();
            showStep(true);
            pick(*step.part, kPopUpDragLayer);
            return true;
        }
        eraseAt(touchWaits_, i, "touchWaits");
        engine().resumeRoutine(step.routine);
        return true;
    }
    return false;
}

// Runs from `dragChecks`, so the part drops as soon as it overlaps its place, before the finger
// lifts.
bool RoomController::dropForStep(Object& held) {
    for (size_t i = 0; i < touchWaits_.size(); ++i) {
        const TouchWait step = touchWaits_[i];
        if (step.part != &held || !step.place || !overlaps(&held, step.place.get())) continue;
        letGo();
        // Hidden before the routine resumes: should that call `finishStep`, index 0 would already
        // be the next hint.
        showStep(false);
        eraseAt(touchWaits_, i, "touchWaits");
        engine().resumeRoutine(step.routine);
        return true;
    }
    return false;
}

void RoomController::stepDone(Vec3 at) {
    playAt(completePS, at);
    playEffect(completeSound);
}

void RoomController::showStep(bool on) {
    showAt(repairingIndicators, 0, on, "repairingIndicators");
}

// With three hints left, this leaves two, and `showStep` then acts on the former second.
void RoomController::finishStep() {
    eraseAt(repairingIndicators, 0, "repairingIndicators");
}

}  // namespace tn
