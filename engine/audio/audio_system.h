#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace tn {

class AudioSource;

// One thing a source did, as the test driver reports it.
struct AudioEvent {
    uint64_t frame = 0;
    // "effect" (a one-shot), "loop" / "play" (play() of a looping / non-looping source),
    // "stopLoop" / "stop" (stop() of a looping / non-looping source).
    std::string kind;
    std::string clip;
    std::string source;  // the source's object name
    bool muted = false;  // started silent: its kind of sound is off
};

// Hands the sources' sounds to the device (none by default: silent) and keeps a record of them.
// Music and the other sounds can each be turned off: a muted source's loops and main sounds go
// on at no volume (music turned on again is heard where it is), its one-shots are not played,
// and no volume a source is given is heard until its kind is on again.
class AudioSystem : public System {
public:
    // Turns music and the other sounds off or on; every source's volume follows at once.
    void setMuted(bool music, bool sounds);
    bool musicMuted() const { return musicMuted_; }
    bool soundsMuted() const { return soundsMuted_; }
    bool muted(const AudioSource& source) const;

    void setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
    AudioBackend* backend() const { return backend_.get(); }

    void playOneShot(const AudioSource& source, const AudioClip& clip);
    void play(const AudioSource& source, const AudioClip& clip);
    void stop(const AudioSource& source, const std::string& clipName, bool looping);
    void setVolume(const AudioSource& source);
    void pauseAll();
    void resumeAll();

    uint64_t newSourceId() { return ++sourceCount_; }
    // A source gone live for the first time: it plays on awake at the start of the next frame,
    // once its settings are filled in.
    void awaken(AudioSource& source);
    void beginFrame() override;
    void sceneStarted() override;
    // The events since the last call.
    std::vector<AudioEvent> takeEvents();

private:
    void record(const AudioSource& source, const char* kind, const std::string& clip);
    // The volume the device plays the source at.
    float heard(const AudioSource& source) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioEvent> events_;
    std::vector<Ref<AudioSource>> waking_;
    uint64_t sourceCount_ = 0;
    bool musicMuted_ = false;
    bool soundsMuted_ = false;
};

}  // namespace tn
