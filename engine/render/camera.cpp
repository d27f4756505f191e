/*
 * Converts between view pixels and world units by scaling linearly across the rectangle that
 * view() centres on the object's position; the object's rotation and scale play no part. Attaching
 * registers the camera with the render system, which main() then asks for the current one.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace tn {

void Camera::setHalfHeight(float h) {
    // Written as a negation so that NaN is refused too.
    if (!(h > 0)) {
        Log::line("camera " + object().name + ": half-height must be above 0, kept " +
                  std::to_string(halfHeight_));
        return;
    }
    halfHeight_ = h;
}

Bounds Camera::view() const {
    Vec2 c = object().position().xy();
    // The default half-height of 3.5 gives a half-width of 5.25, a view of 10.5 by 7 units.
    Vec2 half{halfHeight_ * kAspect, halfHeight_};
    return {c - half, c + half};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    Vec2 px = Engine::current().system<RenderSystem>().viewSize();
    Bounds v = view();
    return {v.min.x + screen.x / px.x * (v.max.x - v.min.x),
            v.min.y + screen.y / px.y * (v.max.y - v.min.y), 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Vec2 px = Engine::current().system<RenderSystem>().viewSize();
    Bounds v = view();
    return {(world.x - v.min.x) / (v.max.x - v.min.x) * px.x,
            (world.y - v.min.y) / (v.max.y - v.min.y) * px.y};
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().system<RenderSystem>().mainCamera();
}

void Camera::onAttach() {
    if (Engine::exists()) Engine::current().system<RenderSystem>().add(*this);
}

}  // namespace tn
