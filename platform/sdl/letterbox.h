#pragma once
#include "engine/core/math.h"

// The 3:2 game view inside a window of any shape: as large as fits, centred, never stretched;
// the rest is bars. Window coordinates have their origin at the top left, y down (as SDL's);
// game-view points have theirs at the bottom left, y up (as the engine's screen points).
namespace tn {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

constexpr float kViewAspect = 1.5f;

// The view inside an output of `width` x `height` (pixels or window points alike).
PixelRect letterbox(int width, int height);

// A window point as a point of the game view. Points in the bars lie outside 0..w / 0..h.
Vec2 toViewPoint(const PixelRect& view, Vec2 windowPoint);

}  // namespace tn
