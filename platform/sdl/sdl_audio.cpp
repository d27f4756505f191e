/*
 * Plays clips by pointing entries of a fixed voice array at decoded samples, which SDL's audio
 * thread mixes into its buffer through fill(). Reading and decoding happen in samples(), outside
 * the device lock, so that thread is not kept waiting by a slow file. Voices own nothing: a clip
 * may be erased only while no voice points at it, which letGoOfIdleClips() checks under the lock.
 * The clip and channel maps are used without the lock too, so the playing methods must all be
 * called from one thread.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace tn {
namespace {

// Volumes outside 0 to 1 are clamped before scaling, so 1.5 gives kFullVolume, and 0.5 gives half
// of it, rounded to the nearest step.
int voiceVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * Voice::kFullVolume));
}

// The device's lock for as long as it lives: the voices are the device thread's too.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// A WAV file's samples as mono 16-bit at `rate` (the content's clips are that already).
std::optional<std::vector<int16_t>> decodeWav(const std::string& bytes, int rate) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the memory stream itself, on failure too. On success `data`
    // is SDL's own buffer and has to go back through SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav,
                        &data, &length))
        return std::nullopt;
    SDL_AudioCVT cvt{};
    int needed = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, rate);
    std::optional<std::vector<int16_t>> samples;
    // Zero means the file already has the wanted format and its bytes are copied as they are; a
    // negative result means SDL cannot convert it, and `samples` stays empty.
    if (needed == 0) {
        samples.emplace(length / 2);
        std::memcpy(samples->data(), data, samples->size() * 2);
    } else if (needed > 0) {
        // SDL converts in place, so the buffer must hold the largest intermediate stage: 1000
        // bytes with a len_mult of 4 need 4000. Afterwards only the first len_cvt bytes are the
        // result.
        std::vector<Uint8> work(size_t(length) * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(work.data(), data, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            samples.emplace(size_t(cvt.len_cvt) / 2);
            std::memcpy(samples->data(), work.data(), samples->size() * 2);
        }
    }
    SDL_FreeWAV(data);
    return samples;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::line(std::string("audio: no sound device (") + SDL_GetError() + "), running silent");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used. From here on the destructor pairs
    // the SDL_InitSubSystem above, on the failing path as well.
    std::unique_ptr<SdlAudio> audio(new SdlAudio);
    // The clips are mono: a mono mix keeps them as they are; SDL turns it into what the device
    // plays.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = audio.get();
    // The last argument allows no change of format: SDL converts for the device, and fill() can
    // count on mono 16-bit samples at kRate. The device opens paused, hence the unpausing below.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio->device_ == 0) {
        Log::line(std::string("audio: no sound device (") + SDL_GetError() + "), running silent");
        return nullptr;  // its end leaves SDL's sound, as it does once it has played
    }
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // its thread ends first: the clips may go
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread, which already holds the device lock during the callback, so no
// Locked is taken. `bytes` counts two per sample: 2048 bytes are 1024 mono samples.
void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    mixVoices(audio.voices_, {reinterpret_cast<int16_t*>(stream), size_t(bytes) / 2});
}

// The pointer stays good until the clip is let go, so callers put it into a voice before anything
// else can trigger a clean-up. A failed clip is found in the map as well and returns null without
// another read.
const SdlAudio::Samples* SdlAudio::samples(const AudioClip& clip) {
    auto it = clips_.find(clip.file);
    if (it != clips_.end()) {
        it->second.played = ++plays_;
        return it->second.samples.get();
    }
    // Trimming comes before the new clip enters the map; afterwards it would count as idle, since
    // no voice plays it yet, and could be dropped at once.
    letGoOfIdleClips(kIdleBytes);
    const std::optional<std::string> bytes = clip.files->read(clip.file);
    std::optional<Samples> decoded = bytes ? decodeWav(*bytes, kRate) : std::nullopt;
    if (!bytes)
        Log::line("audio: cannot read " + clip.file);
    else if (!decoded)
        Log::line("audio: cannot decode " + clip.file + ": " + SDL_GetError());
    Kept& kept = clips_[clip.file];
    kept.played = ++plays_;
    if (decoded) kept.samples = std::make_unique<Samples>(std::move(*decoded));
    return kept.samples.get();
}

int SdlAudio::mainChannel(uint64_t sourceId) {
    if (auto it = mainChannels_.find(sourceId); it != mainChannels_.end()) return it->second;
    Locked lock(device_);
    // A voice whose sound has ended is free again.
    std::erase_if(mainChannels_, [this](auto& kv) { return !voices_[size_t(kv.second)].clip; });
    // Takes the lowest voice no source holds: with 0 and 2 held, the new source gets 1.
    for (int ch = 0; ch < kMainChannels; ++ch) {
        bool taken = std::any_of(mainChannels_.begin(), mainChannels_.end(),
                                 [ch](auto& kv) { return kv.second == ch; });
        if (!taken) return mainChannels_[sourceId] = ch;
    }
    return -1;
}

// The source is not recorded, so stop() and setVolume() do not reach a one-shot: it plays to its
// end at the volume given here.
void SdlAudio::playOneShot(uint64_t, const AudioClip& clip, float volume) {
    const Samples* s = samples(clip);
    if (!s) return;
    bool played = false;
    {
        Locked lock(device_);  // held only for the voices: the device's thread waits on it
        auto free = std::find_if(voices_.begin() + kMainChannels, voices_.end(),
                                 [](const Voice& v) { return !v.clip; });
        if (free != voices_.end()) *free = {s, 0, false, voiceVolume(volume)};
        played = free != voices_.end();
    }
    if (!played) Log::line("audio: every channel busy, " + clip.name + " not played");
}

// A source has one main voice, so a new sound replaces its current one and starts from the
// beginning, even for the same clip. Samples are fetched first: a clip that cannot be decoded
// takes no voice and leaves the current sound playing.
void SdlAudio::play(uint64_t sourceId, const AudioClip& clip, bool loop, float volume) {
    const Samples* s = samples(clip);
    if (!s) return;
    int ch = mainChannel(sourceId);
    if (ch < 0) {
        Log::line("audio: every main channel busy, " + clip.name + " not played");
        return;
    }
    Locked lock(device_);
    voices_[size_t(ch)] = {s, 0, loop, voiceVolume(volume)};
}

void SdlAudio::stop(uint64_t sourceId) {
    auto it = mainChannels_.find(sourceId);
    if (it == mainChannels_.end()) return;
    {
        Locked lock(device_);
        // An empty voice has no clip, which both silences it and lets the clip count as idle.
        voices_[size_t(it->second)] = {};
    }
    mainChannels_.erase(it);
}

void SdlAudio::setVolume(uint64_t sourceId, float volume) {
    if (auto it = mainChannels_.find(sourceId); it != mainChannels_.end()) {
        Locked lock(device_);
        voices_[size_t(it->second)].volume = voiceVolume(volume);
    }
}

// The whole device pauses, so the voices keep their places and resumeAll() carries on from there.
void SdlAudio::pauseAll() {
    SDL_PauseAudioDevice(device_, 1);
}

void SdlAudio::resumeAll() {
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::sceneStarted() {
    letGoOfIdleClips(0);
}

// The lock is held throughout because the test for idleness reads the voices.
void SdlAudio::letGoOfIdleClips(size_t idleBytes) {
    Locked lock(device_);
    // A clip that could not be decoded stays known, so that it is said once.
    std::vector<std::map<std::string, Kept>::iterator> idle;
    size_t held = 0;
    for (auto it = clips_.begin(); it != clips_.end(); ++it) {
        const Samples* s = it->second.samples.get();
        if (!s || std::any_of(voices_.begin(), voices_.end(),
                              [&](const Voice& v) { return v.clip == s; }))
            continue;
        idle.push_back(it);
        held += s->size() * sizeof(int16_t);
    }
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.played < b->second.played; });
    // Oldest plays go first. With three idle clips of 100 KiB and a limit of 256 KiB, 300 KiB are
    // held; dropping one leaves 200 and the loop stops. Erasing from a std::map leaves the other
    // stored iterators valid.
    for (auto it : idle) {
        if (held <= idleBytes) break;
        held -= it->second.samples->size() * sizeof(int16_t);
        clips_.erase(it);
    }
}

int SdlAudio::playingChannels() const {
    Locked lock(device_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace tn
