#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

// An orthographic camera looking down -z at its object's position. The view is 3:2 and
// `halfHeight` world units tall each side of the centre. Screen points are pixels of the game
// view (RenderSystem::viewSize), origin at the bottom left, y up.
class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";
    static constexpr float kAspect = 1.5f;

    float halfHeight() const { return halfHeight_; }
    void setHalfHeight(float h);
    float aspect() const { return kAspect; }
    // The visible world rectangle.
    Bounds view() const;

    Vec3 screenToWorld(Vec2 screen) const;  // z is 0
    Vec2 worldToScreen(Vec3 world) const;

    // The first live camera, the one named "Main Camera" if any; null when there is none.
    static Camera* main();

protected:
    void onAttach() override;

private:
    float halfHeight_ = 3.5f;
};

}  // namespace tn
