#pragma once
// A sound backend that plays nothing and counts how often all sound was paused and resumed.
#include <cstdint>

#include "engine/audio/audio_backend.h"

namespace tn {

struct CountingAudio : AudioBackend {
    void playOneShot(uint64_t, const AudioClip&, float) override {}
    void play(uint64_t, const AudioClip&, bool, float) override {}
    void stop(uint64_t) override {}
    void setVolume(uint64_t, float) override {}
    void pauseAll() override { ++pauses; }
    void resumeAll() override { ++resumes; }
    int pauses = 0, resumes = 0;
};

}  // namespace tn
