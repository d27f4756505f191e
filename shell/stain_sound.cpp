/*
 * Starts a cleaning loop when a matching tool enters a stain, and stops it on an exit. The tool is
 * recognised by its object name and the stain by this object's tag; both must fit. The shared
 * sound service does the playing.
 */
#include "shell/stain_sound.h"

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "shell/sound_manager.h"

namespace tn {

void playSound::describe(ClassBuilder<playSound>& c) {
    c.field("mopping", &playSound::mopping)
        .field("brushing", &playSound::brushing)
        .field("sponging", &playSound::sponging)
        .field("doOnce", &playSound::doOnce);
}
TN_REGISTER_BEHAVIOUR(playSound);

const ClipRef* playSound::loopFor(const Object& tool) const {
    const std::string& stain = object().tag;
    if (tool.name == "mopCollider" && stain == "water") return &mopping;
    if (tool.name == "brushCollider" && stain == "web") {
        Log::line("web");
        return &brushing;
    }
    if (tool.name == "sponge" && stain == "dirt") return &sponging;
    return nullptr;
}

void playSound::onTriggerEnter(Collider2D& other) {
    const Object& tool = other.object();
    Log::line(tool.tag);
    const ClipRef* loop = loopFor(tool);
    // Holds from a matching entry to the next exit, so a second matching collider does not restart
    // the clip.
    if (!loop || doOnce) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->playLoop(*loop);
    doOnce = true;
}

void playSound::onTriggerExit(Collider2D& /*other*/) {
    doOnce = false;
    if (SoundManager* sound = SoundManager::instance.get()) sound->stopLoop();
}

}  // namespace tn
