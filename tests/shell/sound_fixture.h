#pragma once
// A sound service built in code, as the scenes carry it, and what it was heard to play.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "shell/sound_manager.h"

namespace tn::test {

inline ClipRef makeClip(const std::string& name) {
    return std::make_shared<AudioClip>(AudioClip{name, name + ".ogg", 1.0f});
}

inline std::vector<ClipRef> makeClips(std::initializer_list<const char*> names) {
    std::vector<ClipRef> clips;
    for (const char* n : names) clips.push_back(makeClip(n));
    return clips;
}

// On an object named "SoundManager": a one-shot source and a looping source.
inline SoundManager& addSoundManager(Engine& engine) {
    Object& o = engine.createObject("SoundManager");
    auto& effects = o.add<AudioSource>();
    auto& loop = o.add<AudioSource>();
    loop.setLoop(true);
    auto& sound = o.add<SoundManager>();
    sound.effectSource = &effects;
    sound.loopSource = &loop;
    return sound;
}

// What the sources did since the last call, as "kind clip" ("effect cheer", "loop mopping").
inline std::vector<std::string> heard(Engine& engine) {
    std::vector<std::string> out;
    for (const AudioEvent& e : engine.system<AudioSystem>().takeEvents())
        out.push_back(e.kind + " " + e.clip);
    return out;
}

}  // namespace tn::test
