/*
 * Fits the largest 3:2 rectangle into an output and turns window points into points of that
 * rectangle, by shifting and flipping them without scaling.
 */
#include "platform/sdl/letterbox.h"

#include <cmath>

namespace tn {

PixelRect letterbox(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    PixelRect r;
    if (width > height * kViewAspect) {  // wider than 3:2: bars left and right
        // 1920 x 1080 gives 1620 x 1080 with x = 150.
        r.h = height;
        r.w = static_cast<int>(std::lround(height * kViewAspect));
    } else {
        r.w = width;
        r.h = static_cast<int>(std::lround(width / kViewAspect));
    }
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
}

Vec2 toViewPoint(const PixelRect& view, Vec2 windowPoint) {
    return {windowPoint.x - static_cast<float>(view.x),
            static_cast<float>(view.y + view.h) - windowPoint.y};
}

}  // namespace tn
