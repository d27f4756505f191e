/*
 * Fills the device's buffer block by block: each block sums every playing voice in 32 bits, then
 * clamps to 16, so loud moments flatten instead of wrapping round.
 */
#include "platform/sdl/sound_mix.h"

#include <algorithm>
#include <array>

namespace tn {

void mixVoices(std::span<Voice> voices, std::span<int16_t> out) {
    constexpr size_t kBlock = 512;  // summed on the stack: the device's thread never allocates
    for (size_t done = 0; done < out.size();) {
        const size_t n = std::min(kBlock, out.size() - done);
        std::array<int32_t, kBlock> sum{};
        for (Voice& v : voices) {
            for (size_t i = 0; v.clip && i < n;) {
                const std::vector<int16_t>& clip = *v.clip;
                // A place past the clip's end gives 0 samples instead of an underflow.
                const size_t take = std::min(n - i, clip.size() - std::min(v.at, clip.size()));
                for (size_t k = 0; k < take; ++k)
                    sum[i + k] += int32_t(clip[v.at + k]) * v.volume / Voice::kFullVolume;
                i += take;
                v.at += take;
                if (v.at < clip.size()) continue;
                // A loop restarts within the same block, without a gap. An empty looping clip is
                // freed, since it would never advance `i`.
                if (v.loop && !clip.empty())
                    v.at = 0;
                else
                    v = Voice{};
            }
        }
        for (size_t k = 0; k < n; ++k)
            out[done + k] = static_cast<int16_t>(std::clamp<int32_t>(sum[k], -32768, 32767));
        done += n;
    }
}

}  // namespace tn
