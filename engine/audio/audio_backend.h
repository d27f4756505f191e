#pragma once
#include <cstdint>

#include "engine/core/assets.h"

namespace tn {

// The sound device as the engine sees it: the platform's mixer implements it. Sources are
// named by a number that stays theirs for the run.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A clip over whatever sounds; it plays to its end.
    virtual void playOneShot(uint64_t sourceId, const AudioClip& clip, float volume) = 0;
    // The source's one main sound, replacing the one it had.
    virtual void play(uint64_t sourceId, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(uint64_t sourceId) = 0;
    virtual void setVolume(uint64_t sourceId, float volume) = 0;
    // The app went to the background and came back.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // A new scene started: what the device keeps of clips that are not sounding now may go.
    virtual void sceneStarted() {}
};

}  // namespace tn
