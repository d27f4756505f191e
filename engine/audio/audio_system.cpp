/*
 * Stands between the sources and an optional device: what a source does is recorded as an event,
 * then passed on if there is a backend. Sources gone live wait in a list until beginFrame() starts
 * them. Events pile up until takeEvents() empties the record.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace tn {

void AudioSystem::record(const AudioSource& source, const char* kind, const std::string& clip) {
    events_.push_back(
        {Engine::current().time.frameCount, kind, clip, source.object().name, muted(source)});
}

bool AudioSystem::muted(const AudioSource& source) const {
    return source.music() ? musicMuted_ : soundsMuted_;
}

float AudioSystem::heard(const AudioSource& source) const {
    return muted(source) ? 0.0f : source.volume();
}

void AudioSystem::setMuted(bool music, bool sounds) {
    if (music == musicMuted_ && sounds == soundsMuted_) return;
    musicMuted_ = music;
    soundsMuted_ = sounds;
    if (!Engine::exists()) return;
    // The new flags must be stored by now, as setVolume() works out each source's volume from
    // them.
    for (Object* root : Engine::current().roots())
        root->visit([this](Object& o) {
            for (AudioSource* source : o.getAll<AudioSource>()) setVolume(*source);
        });
}

void AudioSystem::playOneShot(const AudioSource& source, const AudioClip& clip) {
    // Returns before record(), so an unheard one-shot leaves no event, while a muted play() leaves
    // one marked as muted.
    if (muted(source)) return;
    record(source, "effect", clip.name);
    if (backend_) backend_->playOneShot(source.sourceId(), clip, source.volume());
}

void AudioSystem::play(const AudioSource& source, const AudioClip& clip) {
    record(source, source.loop() ? "loop" : "play", clip.name);
    if (backend_) backend_->play(source.sourceId(), clip, source.loop(), heard(source));
}

void AudioSystem::stop(const AudioSource& source, const std::string& clipName, bool looping) {
    record(source, looping ? "stopLoop" : "stop", clipName);
    if (backend_) backend_->stop(source.sourceId());
}

void AudioSystem::setVolume(const AudioSource& source) {
    if (backend_) backend_->setVolume(source.sourceId(), heard(source));
}

void AudioSystem::pauseAll() {
    if (backend_) backend_->pauseAll();
}

void AudioSystem::resumeAll() {
    if (backend_) backend_->resumeAll();
}

void AudioSystem::awaken(AudioSource& source) {
    waking_.push_back(&source);
}

void AudioSystem::beginFrame() {
    // Taken out first, so that a source waking while these start waits for the next frame and does
    // not change the list being walked.
    auto waking = std::move(waking_);
    waking_.clear();
    // Since awaken() the source may have gone, been hidden or lost its clip. It is then dropped
    // for good, as a source queues itself only the first time it goes live.
    for (auto& ref : waking)
        if (AudioSource* s = ref.get(); s && s->isLive() && s->playOnAwake() && s->clip())
            s->play();
}

void AudioSystem::sceneStarted() {
    if (backend_) backend_->sceneStarted();
}

std::vector<AudioEvent> AudioSystem::takeEvents() {
    std::vector<AudioEvent> out;
    out.swap(events_);
    return out;
}

}  // namespace tn
