#pragma once
// What the rooms' repair and mini-game sequences share: a part's glide, the step-done burst and
// sound, and the small list and sound helpers their steps are written with.
#include <algorithm>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace tn {

class ParticleSystem;

// Every part brought in, taken off or put in place glides for this long.
constexpr float kGlideSeconds = 1.0f;

// A part's glide to `to`, awaited inside a sequence: `co_await glide(lid, kAside);`.
inline Tween glide(Object& part, Vec3 to) {
    return Tween::move(part, to, kGlideSeconds);
}

// Plays a one-shot on the sound service, when there is one.
void playEffect(const ClipRef& clip);
// The sound service's click.
void playClick();
// Moves the effect to `where` and plays it.
void playAt(const Ref<ParticleSystem>& effect, Vec3 where);
// The animators of every object of a list (none entries skipped).
void enableAnimators(const std::vector<Ref<Object>>& items, bool on);

// Removes every entry that is `item`.
template <class T>
void eraseItem(std::vector<Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& e) { return e == item; }),
               list.end());
}

// A working list starts over from its full copy (the list named with an `R`).
template <class T>
void refill(std::vector<T>& list, const std::vector<T>& full) {
    list.assign(full.begin(), full.end());
}

}  // namespace tn
