/*
 * Plays a random clip and a random particle burst, then a random cheer after a short wait. Both
 * public triggers go through celebrate() and differ only in the burst list they pass; cheerSound()
 * can also be called alone.
 */
#include "shell/go_to_scene_script.h"

#include "engine/core/engine.h"
#include "shell/random_pick.h"
#include "shell/sound_manager.h"

namespace tn {

void GoToSceneScript::describe(ClassBuilder<GoToSceneScript>& c) {
    c.field("audioClipList", &GoToSceneScript::audioClipList)
        .field("cheerUpSounds", &GoToSceneScript::cheerUpSounds)
        .field("effectPS", &GoToSceneScript::effectPS)
        .field("effectPS1", &GoToSceneScript::effectPS1)
        .method("playSound", &GoToSceneScript::playSound)
        .method("playSound1", &GoToSceneScript::playSound1)
        .method("cheerSound", &GoToSceneScript::cheerSound);
}
TN_REGISTER_BEHAVIOUR(GoToSceneScript);

void GoToSceneScript::playSound() {
    celebrate(effectPS, "effectPS");
}

void GoToSceneScript::playSound1() {
    celebrate(effectPS1, "effectPS1");
}

void GoToSceneScript::celebrate(const std::vector<Ref<ParticleSystem>>& bursts,
                                std::string_view listName) {
    SoundManager* sound = SoundManager::instance.get();
    // The clip is picked before the sound manager is tested, so the pick is made whether or not
    // there is one to play it.
    if (const ClipRef* clip = pickRandom(engine().random, audioClipList, "audioClipList");
        clip && sound)
        sound->playEffect(*clip);
    // Two tests: the pointer is null when nothing was picked, and the picked reference may itself
    // be empty.
    if (const Ref<ParticleSystem>* burst = pickRandom(engine().random, bursts, listName);
        burst && *burst)
        (*burst)->play();
    // Runs even if no clip or burst was found. Each call starts its own routine, so two quick
    // calls lead to two cheers.
    startRoutine(cheerLater());
}

Routine GoToSceneScript::cheerLater() {
    co_await wait(0.5);
    cheerSound();
}

void GoToSceneScript::cheerSound() {
    SoundManager* sound = SoundManager::instance.get();
    if (const ClipRef* cheer = pickRandom(engine().random, cheerUpSounds, "cheerUpSounds");
        cheer && sound)
        sound->playEffect(*cheer);
}

}  // namespace tn
