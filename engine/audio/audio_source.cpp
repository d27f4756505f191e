/*
 * Keeps the state of one source and passes its sounds to the audio system, which records them and
 * drives the device. The device is not asked what is sounding: play() stores the clip, its loop
 * flag and the start time, and isPlaying() answers from those. Starting a sound on a source that
 * is not live is logged and dropped.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tn {
namespace {
AudioSystem& audio() {
    return Engine::current().system<AudioSystem>();
}
}  // namespace

void AudioSource::onAttach() {
    if (Engine::exists()) id_ = audio().newSourceId();
}

void AudioSource::setVolume(float v) {
    // NaN is caught apart, as std::clamp would let it through.
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (Engine::exists()) audio().setVolume(*this);
}

void AudioSource::setMusic(bool on) {
    music_ = on;
    if (Engine::exists()) audio().setVolume(*this);
}

void AudioSource::play() {
    if (!clip_) {
        Log::line("sound source " + object().name + ": play() without a clip");
        return;
    }
    if (!isLive()) {
        Log::line("sound source " + object().name + " is hidden: " + clip_->name + " not played");
        return;
    }
    // Kept apart from clip_ and loop_, so that changing those later does not alter what
    // isPlaying() and stop() say of the sound under way.
    playing_ = clip_;
    playingLoop_ = loop_;
    startedAt_ = Engine::current().time.unscaledTime;
    audio().play(*this, *clip_);
}

void AudioSource::stop() {
    // `named` may refer to playing_ itself, so the reset has to come last.
    const ClipRef& named = playing_ ? playing_ : clip_;
    audio().stop(*this, named ? named->name : std::string(), playing_ ? playingLoop_ : loop_);
    playing_.reset();
}

void AudioSource::playOneShot(const ClipRef& clip) {
    if (!clip) {
        Log::line("sound source " + object().name + ": one-shot without a clip");
        return;
    }
    if (!isLive()) {
        Log::line("sound source " + object().name + " is hidden: " + clip->name + " not played");
        return;
    }
    audio().playOneShot(*this, *clip);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (playingLoop_) return true;
    return Engine::current().time.unscaledTime - startedAt_ < double(playing_->length);
}

void AudioSource::onLiveChanged(bool live) {
    if (!live) {
        // A clip that has run out is just forgotten: no stop is recorded for it.
        if (isPlaying()) stop();
        playing_.reset();
    } else if (!awoken_) {
        awoken_ = true;
        audio().awaken(*this);
    }
}

}  // namespace tn
