/*
 * Plays one-shot effects and a single loop through two separate sources, and carries the two sound
 * settings over to the audio system. The settings are read again on each update, so a changed
 * preference takes effect without its writer telling anyone.
 */
#include "shell/sound_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/services/services.h"
#include "shell/pref_keys.h"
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
    // Applied on waking too, so a muted setting does not wait for the first update.
    applySettings(engine());
}

void SoundManager::update() {
    applySettings(engine());
}

void SoundManager::applySettings(Engine& engine) {
    const Preferences& prefs = engine.system<Services>().prefs();
    // An absent key reads as on; only a stored 0 mutes.
    engine.system<AudioSystem>().setMuted(prefs.getInt(prefkeys::kMusic, prefkeys::kOn) == 0,
                                          prefs.getInt(prefkeys::kSounds, prefkeys::kOn) == 0);
}

void SoundManager::playEffect(const ClipRef& clip) {
    if (effectSource) effectSource->playOneShot(clip);
}

void SoundManager::playLoop(const ClipRef& clip) {
    if (!loopSource) return;
    // The clip is set first, since play starts whatever the source holds.
    loopSource->setClip(clip);
    loopSource->play();
}

void SoundManager::stopLoop() {
    if (!loopSource) return;
    loopSource->stop();
    loopSource->setClip(nullptr);
}

void SoundManager::playCheer() {
    // An empty list yields null, and then no cheer sounds.
    if (const ClipRef* cheer = pickRandom(engine().random, arrayOfCheerUps, "arrayOfCheerUps"))
        playEffect(*cheer);
}

}  // namespace tn
