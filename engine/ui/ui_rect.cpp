/*
 * Converts between an object's world position and its place on the canvas. The anchored position
 * is not stored: it is worked out on each read as pivot minus anchor, and setting it moves the
 * object, so the world position stays the only record of where the rectangle is.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace tn {
namespace {

// A share of a side: 0..1; not a number reads as the middle.
Vec2 unitPoint(Vec2 v) {
    // NaN is tested first because std::clamp would pass it through.
    auto f = [](float x) { return std::isnan(x) ? 0.5f : std::clamp(x, 0.0f, 1.0f); };
    return {f(v.x), f(v.y)};
}

}  // namespace

void UiRect::onAttach() {
    if (Engine::exists()) Engine::current().system<UiSystem>();
}

void UiRect::setAnchor(Vec2 a) {
    // Read before anchor_ changes, since the getter subtracts the current anchor.
    Vec2 kept = anchoredPosition();
    anchor_ = unitPoint(a);
    setAnchoredPosition(kept);
}

void UiRect::setPivot(Vec2 p) {
    pivot_ = unitPoint(p);
}

void UiRect::setSize(Vec2 s) {
    // Negative and non-finite sides become 0.
    auto f = [](float x) { return std::isfinite(x) ? std::max(x, 0.0f) : 0.0f; };
    size_ = {f(s.x), f(s.y)};
}

Vec2 UiRect::pivotInCanvas() const {
    return worldToCanvas(object(), object().position().xy());
}

Vec2 UiRect::anchorInCanvas() const {
    const Object* parent = object().parent();
    const UiRect* parentRect = parent ? parent->get<UiRect>() : nullptr;
    Bounds area = parentRect ? parentRect->rectInCanvas() : Bounds{{0, 0}, kCanvasSize};
    // An anchor of 0.5 in an area from 100 to 300 gives 200.
    return {area.min.x + anchor_.x * area.size().x, area.min.y + anchor_.y * area.size().y};
}

Vec2 UiRect::anchoredPosition() const {
    return pivotInCanvas() - anchorInCanvas();
}

void UiRect::setAnchoredPosition(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    Vec2 world = canvasToWorld(object(), anchorInCanvas() + p);
    object().setPosition({world.x, world.y, object().position().z});
}

Bounds UiRect::rectInCanvas() const {
    if (object().get<Canvas>()) return {{0, 0}, kCanvasSize};
    Vec3 scale = object().lossyScale();
    Vec2 s{size_.x * std::abs(scale.x), size_.y * std::abs(scale.y)};
    // Size 100, scale 2 and pivot 0.5 around 400 give 300 to 500; abs above keeps a mirrored
    // object's rectangle from turning inside out.
    Vec2 min = pivotInCanvas() - Vec2{pivot_.x * s.x, pivot_.y * s.y};
    return {min, min + s};
}

Bounds UiRect::worldBounds() const {
    Bounds r = rectInCanvas();
    return {canvasToWorld(object(), r.min), canvasToWorld(object(), r.max)};
}

}  // namespace tn
