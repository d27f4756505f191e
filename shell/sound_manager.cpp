/*
 * Sends clips to two separate audio sources, so a one-shot never replaces the running loop. A
 * request whose source is unset is dropped. A cheer is picked at random and takes the same
 * one-shot path as other effects.
 */
#include "shell/sound_manager.h"

#include "engine/core/engine.h"
#include "shell/random_pick.h"

namespace tn {

void SoundManager::describe(ClassBuilder<SoundManager>& c) {
    c.field("effectSource", &SoundManager::effectSource)
        .field("loopSource", &SoundManager::loopSource)
        .field("buttonClick", &SoundManager::buttonClick)
        .field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps)
        .method("StopLoop", &SoundManager::stopLoop)
        .method("PlayCheer", &SoundManager::playCheer);
}
TN_REGISTER_BEHAVIOUR(SoundManager);

void SoundManager::awake() {
    instance = this;
}

void SoundManager::playEffect(const ClipRef& clip) {
    if (effectSource) effectSource->playOneShot(clip);
}

void SoundManager::playLoop(const ClipRef& clip) {
    if (!loopSource) return;
    loopSource->setClip(clip);
    loopSource->play();
}

void SoundManager::stopLoop() {
    if (!loopSource) return;
    loopSource->stop();
    loopSource->setClip(nullptr);
}

void SoundManager::playCheer() {
    // With no cheers listed the pick is null, so nothing plays and only the log line is left.
    if (const ClipRef* cheer = pickRandom(engine().random, arrayOfCheerUps, "arrayOfCheerUps"))
        playEffect(*cheer);
}

}  // namespace tn
