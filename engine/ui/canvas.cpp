/*
 * Converts points between screen pixels, canvas units and world space. Screen conversions scale by
 * the view size alone, while world conversions also need an object, whose nearest Canvas gives the
 * centre.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace tn {

void Canvas::onAttach() {
    if (Engine::exists()) Engine::current().system<UiSystem>();
}

Vec2 canvasCenter(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->get<Canvas>()) return p->position().xy();
    if (Camera* cam = Camera::main()) return cam->object().position().xy();
    return {};
}

Vec2 canvasToWorld(const Object& o, Vec2 canvasPoint) {
    // The point is measured from the middle of the canvas: (1200, 400) is 600 units right of it,
    // which is 5.25 world units.
    return canvasCenter(o) + (canvasPoint - kCanvasSize * 0.5f) * kWorldPerCanvasUnit;
}

Vec2 worldToCanvas(const Object& o, Vec2 worldPoint) {
    return (worldPoint - canvasCenter(o)) * (1 / kWorldPerCanvasUnit) + kCanvasSize * 0.5f;
}

Vec2 screenToCanvas(Vec2 screen) {
    Vec2 view = Engine::current().system<RenderSystem>().viewSize();
    // The axes scale separately and y is not flipped: in a 600 x 400 view, pixel (300, 200)
    // becomes (600, 400).
    return {screen.x / view.x * kCanvasSize.x, screen.y / view.y * kCanvasSize.y};
}

Vec2 canvasToScreen(Vec2 canvasPoint) {
    Vec2 view = Engine::current().system<RenderSystem>().viewSize();
    return {canvasPoint.x / kCanvasSize.x * view.x, canvasPoint.y / kCanvasSize.y * view.y};
}

}  // namespace tn
