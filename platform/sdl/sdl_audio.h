#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "platform/sdl/sound_mix.h"

// The sound device through SDL, in mono as the game's clips are, mixed by hand (sound_mix.h).
// One-shots take any free voice of a pool large enough for a burst of them; each source's main
// sound (a loop, mostly) gets a voice of its own, kept until it is stopped or has ended. A clip
// is decoded when it is played and kept while it sounds; of those that do not, only the ones
// played last are kept, up to kIdleBytes, and none once a new scene starts.
namespace tn {

class SdlAudio final : public AudioBackend {
public:
    static constexpr int kOneShotChannels = 24;
    static constexpr int kMainChannels = 8;
    static constexpr int kRate = 44100;
    static constexpr size_t kIdleBytes = size_t{256} * 1024;

    // The device, or null when there is none (a headless machine): the game then runs silent,
    // which the log says once.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playOneShot(uint64_t sourceId, const AudioClip& clip, float volume) override;
    void play(uint64_t sourceId, const AudioClip& clip, bool loop, float volume) override;
    void stop(uint64_t sourceId) override;
    void setVolume(uint64_t sourceId, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void sceneStarted() override;

    // Voices sounding now (for tests and the log).
    int playingChannels() const;
    // Clips kept (decoded, or known not to decode).
    size_t clipsKept() const { return clips_.size(); }

private:
    using Samples = std::vector<int16_t>;
    SdlAudio() = default;
    // The device's thread asks for its next samples.
    static void fill(void* self, Uint8* stream, int bytes);
    // The clip's samples at the device's rate, decoded on first use; null when it cannot be.
    const Samples* samples(const AudioClip& clip);
    // Lets go of clips no voice plays, those played longest ago first, until they hold at most
    // `idleBytes`.
    void letGoOfIdleClips(size_t idleBytes);
    // The source's own voice, taking a free main voice if it has none; -1 when all are busy.
    int mainChannel(uint64_t sourceId);

    SDL_AudioDeviceID device_ = 0;
    struct Kept {
        std::unique_ptr<Samples> samples;  // null: the file could not be decoded
        uint64_t played = 0;               // when it was last played: the count of plays then
    };
    std::map<std::string, Kept> clips_;
    uint64_t plays_ = 0;
    std::map<uint64_t, int> mainChannels_;  // source -> voice 0 .. kMainChannels-1
    // Shared with the device's thread: touched only under the device's lock.
    std::array<Voice, kMainChannels + kOneShotChannels> voices_{};
};

}  // namespace tn
