#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The game's sounds mixed by hand: mono 16-bit clips, as the content holds them, summed into the
// device's buffer. Each voice plays one clip from a place in it at a volume; a looping one goes
// round, any other is free again where its clip ends.
namespace tn {

struct Voice {
    static constexpr int kFullVolume = 128;
    const std::vector<int16_t>* clip = nullptr;  // null: free
    size_t at = 0;                               // the next sample
    bool loop = false;
    int volume = kFullVolume;  // 0 .. kFullVolume
};

// Writes the voices' next `out.size()` samples, summed and held to 16 bits, into `out`.
void mixVoices(std::span<Voice> voices, std::span<int16_t> out);

}  // namespace tn
