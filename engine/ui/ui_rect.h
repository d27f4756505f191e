#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

// Places a UI object on the canvas: its pivot sits at `anchoredPosition` canvas units from the
// anchor point, a point of the parent's rectangle (0..1 on each side; the whole canvas when the
// parent is no UI rectangle). The object's world position is the truth: setting the anchored
// position moves the object, and moving the object (a tween, a parent) moves the rectangle, so
// code reading a UI object's world position gets world units. The object's scale scales the
// rectangle about its pivot.
class UiRect : public ComponentOf<UiRect> {
public:
    static constexpr const char* kTypeName = "RectTransform";

    Vec2 anchor() const { return anchor_; }
    // Keeps the anchored position (the object moves with its anchor).
    void setAnchor(Vec2 a);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    Vec2 pivot() const { return pivot_; }
    // Keeps the anchored position: the rectangle moves about the pivot point.
    void setPivot(Vec2 p);

    // The rectangle in canvas units; the whole canvas on the Canvas object itself.
    Bounds rectInCanvas() const;
    Bounds worldBounds() const;

protected:
    void onAttach() override;

private:
    Vec2 pivotInCanvas() const;
    Vec2 anchorInCanvas() const;

    Vec2 anchor_{0.5f, 0.5f};
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace tn
