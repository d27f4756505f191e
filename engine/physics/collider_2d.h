#pragma once
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

struct WorldPose;

// A collider's outline: the four corners of a box, or a circle (one centre and a radius).
struct Outline {
    std::array<Vec2, 4> points{};
    int count = 0;
    float radius = 0;
    friend bool operator==(const Outline&, const Outline&) = default;
};

// A 2D shape on an object: hit and overlap tests, and a fixture of the object's rigid body (or of
// a static body of its own when no object up the parents has one). A trigger never collides; it
// reports objects entering and leaving it.
class Collider2D : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on) { trigger_ = on; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // How much it grips what it slides along (0: not at all); read when its shape is built.
    float friction() const { return friction_; }
    void setFriction(float friction) {
        if (friction >= 0 && std::isfinite(friction)) friction_ = friction;
    }

    // Switched on, and its object active in the hierarchy.
    bool isLive() const override;
    // World axis-aligned box around the shape; empty while the collider is not live.
    std::optional<Bounds> bounds() const;
    // The bounds contain the point, edges included.
    bool overlapPoint(Vec2 p) const;

    // The bounds for the object standing at `pose`, live or not.
    Bounds boundsAt(const WorldPose& pose) const;
    // The outline in the world.
    Outline worldOutline(const WorldPose& pose) const;
    // The outline relative to `frame` (this object or one of its parents) in world units: its
    // position and rotation taken out, every scale from `frameScale` down applied.
    Outline outlineIn(const Object& frame, Vec3 frameScale) const;

protected:
    // The shape in the object's own units, before any scale.
    virtual Outline localOutline() const = 0;
    void onAttach() override;
    void onDetach() override;

private:
    bool enabled_ = true;
    bool trigger_ = false;
    Vec2 offset_;
    float friction_ = 0.2f;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    Outline localOutline() const override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    static constexpr const char* kTypeName = "CircleCollider2D";
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    Outline localOutline() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace tn
