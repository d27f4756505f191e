/*
 * Holds a cutting rectangle in its object's own units and works out the world box on request.
 */
#include "engine/render/clip_area.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace tn {

void ClipArea::setSize(Vec2 s) {
    // Negated so that a NaN side is refused too.
    if (!(s.x > 0 && s.y > 0)) {
        Log::line("clip area " + object().name + ": its size must be above 0, kept " +
                  std::to_string(size_.x) + " x " + std::to_string(size_.y));
        return;
    }
    size_ = s;
}

Bounds ClipArea::box() const {
    const Vec3 scale = object().lossyScale();
    const Vec2 at = object().position().xy() + Vec2{offset_.x * scale.x, offset_.y * scale.y};
    // A mirrored object has a negative scale; abs keeps the box's low corner below its high one.
    const Vec2 half{std::abs(size_.x * scale.x) / 2, std::abs(size_.y * scale.y) / 2};
    return {at - half, at + half};
}

void ClipArea::onAttach() {
    if (!Engine::exists()) return;
    Engine::current().system<RenderSystem>().add(*this);
}

}  // namespace tn
