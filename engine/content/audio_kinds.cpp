// Scene-file loader of the sound component.
#include "engine/audio/audio_source.h"
#include "engine/content/component_kinds.h"
#include "engine/content/values.h"

namespace tn {

// Keys left out keep AudioSource's defaults: volume 1, played on awake, not looping, not music.
// The clip is looked up at once, so the build's clips must be loaded before this.
void loadAudioSource(Build& b, Object& o, const yaml::Node& p) {
    checkKeys(p, {"clip", "loop", "volume", "playOnAwake", "music"}, "an AudioSource");
    auto& s = o.add<AudioSource>();
    if (p["clip"]) s.setClip(b.clips.get(p["clip"]));
    if (p["loop"]) s.setLoop(readBool(p["loop"]));
    if (p["volume"]) s.setVolume(readFloat(p["volume"]));
    if (p["playOnAwake"]) s.setPlayOnAwake(readBool(p["playOnAwake"]));
    if (p["music"]) s.setMusic(readBool(p["music"]));
}

}  // namespace tn
