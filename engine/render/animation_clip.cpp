/*
 * Turns a track's ordered keys into a value at a given time by binary search and linear
 * interpolation.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace tn {

float AnimationTrack::sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave only times between the first and last key, so next is neither
    // begin() nor end() here.
    auto prev = next - 1;
    float span = next->time - prev->time;
    float u = span > 0 ? (time - prev->time) / span : 1;
    return prev->value + (next->value - prev->value) * u;
}

}  // namespace tn
