/*
 * Adds up the bytes held and, once they exceed the budget, gathers the textures that may go, sorts
 * them by last drawn frame and takes from the front until the rest fit. The result is places in
 * `held`; nothing is freed here.
 */
#include "platform/sdl/texture_eviction.h"

#include <algorithm>

namespace tn {

bool TextureEviction::outgrown(const std::vector<HeldTexture>& held, size_t i, uint64_t frame) {
    const HeldTexture& t = held[i];
    // Last drawn at frame 95, a size stays at frame 99 (95 + 4 >= 99) and may go from 100.
    if (t.drawn + kOutgrownFrames >= frame || t.drawn >= t.since + kPassingFrames) return false;
    // Needs `held` ordered by picture, then step: larger sizes follow directly.
    for (size_t larger = i + 1; larger < held.size() && held[larger].picture == t.picture; ++larger)
        if (held[larger].drawn > t.drawn) return true;
    return false;
}

std::vector<size_t> TextureEviction::toLetGo(const std::vector<HeldTexture>& held, double budget,
                                             uint64_t frame) {
    uint64_t bytes = 0;
    for (const HeldTexture& t : held) bytes += t.bytes;
    if (bytes <= budget) return {};
    std::vector<size_t> idle;
    for (size_t i = 0; i < held.size(); ++i)
        if (!held[i].standIn && (held[i].drawn + kKeepFrames < frame || outgrown(held, i, frame)))
            idle.push_back(i);
    std::sort(idle.begin(), idle.end(),
              [&](size_t a, size_t b) { return held[a].drawn < held[b].drawn; });
    std::vector<size_t> going;
    for (size_t i : idle) {
        if (bytes <= budget) break;
        going.push_back(i);
        bytes -= std::min(bytes, held[i].bytes);
    }
    return going;
}

}  // namespace tn
