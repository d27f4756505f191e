#pragma once
#include <cstdint>

#include "engine/core/assets.h"
#include "engine/core/component.h"

namespace tn {

// A place sounds come from: one main clip started with play() (looping or not) and any number
// of one-shots over it. The audio system hands the sounds to the device.
class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";

    const ClipRef& clip() const { return clip_; }
    void setClip(ClipRef c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    // Music, which the player can turn off apart from the other sounds (AudioSystem::setMuted).
    bool music() const { return music_; }
    void setMusic(bool on);

    // Starts the clip from the beginning, replacing what play() started before.
    void play();
    // Stops what play() started.
    void stop();
    // Plays a clip once over whatever sounds; the source's clip stays as it is.
    void playOneShot(const ClipRef& clip);
    // The play() clip is sounding: forever when looping, else until its length has passed in
    // real time. One-shots do not count.
    bool isPlaying() const;

    uint64_t sourceId() const { return id_; }

protected:
    void onAttach() override;
    // Going live the first time plays the clip at the next frame when `playOnAwake`; hiding or
    // destroying the object stops the main sound.
    void onLiveChanged(bool live) override;

private:
    ClipRef clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = true;
    bool music_ = false;
    bool awoken_ = false;
    uint64_t id_ = 0;
    ClipRef playing_;  // what play() started
    bool playingLoop_ = false;
    double startedAt_ = 0;  // real time
};

}  // namespace tn
