/*
 * Small helpers for the rooms' steps: sounds and effects that are skipped when the sound service
 * or the effect is absent, and a hint list worked from its front.
 */
#include "rooms/core/room_steps.h"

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

void RoomController::stepDone(Vec3 at) {
    playAt(completePS, at);
    playEffect(completeSound);
}

void RoomController::showStep(bool on) {
    showAt(repairingIndicators, 0, on, "repairingIndicators");
}

// Erasing entry 0 moves the next hint to the front, where `showStep` looks: with hints A, B, C,
// the second step shows B.
void RoomController::finishStep() {
    eraseAt(repairingIndicators, 0, "repairingIndicators");
}

}  // namespace tn
