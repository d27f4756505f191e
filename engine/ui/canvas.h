#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

// The UI canvas: a reference area of 1200 x 800 canvas units laid over the 3:2 game view, origin
// at its bottom left, y up. Its centre sits at the camera's centre, and one canvas unit is
// 10.5 / 1200 world units, so UI objects also have world positions in step with the view.
namespace tn {

inline constexpr Vec2 kCanvasSize{1200, 800};
inline constexpr float kWorldPerCanvasUnit = 10.5f / 1200;

// The root of a tree of UI objects. The UI system keeps its object at the main camera's centre.
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";

protected:
    void onAttach() override;
};

// World centre of the canvas that holds `o` (its nearest Canvas, itself included); without one,
// the main camera's centre, else the origin.
Vec2 canvasCenter(const Object& o);
Vec2 canvasToWorld(const Object& o, Vec2 canvasPoint);
Vec2 worldToCanvas(const Object& o, Vec2 worldPoint);

// Screen pixels of the game view <-> canvas units.
Vec2 screenToCanvas(Vec2 screen);
Vec2 canvasToScreen(Vec2 canvasPoint);

}  // namespace tn
