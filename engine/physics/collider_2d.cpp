/*
 * Describes each collider as a local outline of points plus a radius: four corners and radius 0
 * for a box, one point for a circle. worldOutline() carries it into the world, outlineIn() into
 * the space of another object, and boundsAt() wraps the world outline in an axis-aligned box.
 * Attaching and detaching enter and remove the collider in the PhysicsSystem.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/world_pose.h"

namespace tn {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A circle grows with the larger of the two scales, whatever their signs.
float radiusScale(Vec3 s) {
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

void Collider2D::setOffset(Vec2 offset) {
    // A NaN or infinite offset is dropped and the old one stays, since it would spread to every
    // outline point.
    if (finite(offset)) offset_ = offset;
}

bool Collider2D::isLive() const {
    return enabled_ && Component::isLive();
}

Outline Collider2D::worldOutline(const WorldPose& pose) const {
    // Two turned axes serve every point.
    Vec3 ax = pose.rotation.rotate({pose.scale.x, 0, 0});
    Vec3 ay = pose.rotation.rotate({0, pose.scale.y, 0});
    Outline o = localOutline();
    for (int i = 0; i < o.count; ++i) {
        Vec2 p = o.points[size_t(i)];
        // Rotation is linear, so summing the scaled axes equals scaling, then turning, the point.
        // With scale (2, 3), no turn and position (10, 0), point (1, 1) lands on (12, 3).
        o.points[size_t(i)] = (pose.position + ax * p.x + ay * p.y).xy();
    }
    o.radius *= radiusScale(pose.scale);
    return o;
}

Outline Collider2D::outlineIn(const Object& frame, Vec3 frameScale) const {
    Outline o = localOutline();
    Vec3 scale{1, 1, 1};
    // Climbs towards frame, applying scale, rotation and position at each level. The frame's own
    // transform is left out; only frameScale is applied, at the end. If frame is not an ancestor,
    // the climb ends at the root.
    for (const Object* c = &object(); c && c != &frame; c = c->parent()) {
        for (int i = 0; i < o.count; ++i) {
            Vec3 p = o.points[size_t(i)];
            o.points[size_t(i)] =
                (c->localPosition() + c->localRotation().rotate(scaled(c->localScale(), p))).xy();
        }
        scale = scaled(c->localScale(), scale);
    }
    for (int i = 0; i < o.count; ++i)
        o.points[size_t(i)] = scaled(frameScale, o.points[size_t(i)]).xy();
    // Radius 0.5 under a total scale of (2, -3) becomes 1.5.
    o.radius *= radiusScale(scaled(frameScale, scale));
    return o;
}

std::optional<Bounds> Collider2D::bounds() const {
    if (!isLive()) return std::nullopt;
    return boundsAt(worldPose(object()));
}

Bounds Collider2D::boundsAt(const WorldPose& pose) const {
    Outline o = worldOutline(pose);
    // Needs at least one point in the outline.
    Bounds b{o.points[0], o.points[0]};
    for (int i = 1; i < o.count; ++i) {
        Vec2 p = o.points[size_t(i)];
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    b.min = b.min - Vec2{o.radius, o.radius};
    b.max = b.max + Vec2{o.radius, o.radius};
    return b;
}

bool Collider2D::overlapPoint(Vec2 p) const {
    auto b = bounds();
    return b && b->contains(p);
}

void Collider2D::onAttach() {
    if (Engine::exists()) Engine::current().system<PhysicsSystem>().add(*this);
}

void Collider2D::onDetach() {
    if (!Engine::exists()) return;
    // Looks the system up without creating it, as there is nothing to remove if it doesn't exist.
    if (auto* physics = Engine::current().findSystem<PhysicsSystem>()) physics->remove(*this);
}

void BoxCollider2D::setSize(Vec2 size) {
    if (finite(size)) size_ = size;
}

Outline BoxCollider2D::localOutline() const {
    Vec2 h = size_ * 0.5f, c = offset();
    // Corners run counter-clockwise from the lower left for a positive size.
    return {{c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, c + h, c + Vec2{-h.x, h.y}}, 4, 0};
}

void CircleCollider2D::setRadius(float radius) {
    if (std::isfinite(radius)) radius_ = radius;
}

Outline CircleCollider2D::localOutline() const {
    return {{offset()}, 1, std::fabs(radius_)};
}

}  // namespace tn
