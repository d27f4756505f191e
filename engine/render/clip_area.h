#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

// Keeps what a framed part of the scene (a pop-up) draws inside its frame. It goes on the
// object of the frame's picture: the pictures and particles of the other objects under that
// object's parent, on the picture's sorting layer and drawn over it (a higher sorting order),
// show only within `size` about the object's position plus `offset`, both scaled with the
// object. What lies under the frame's picture (a veil over the room) and what is held on a
// layer of its own are not cut.
class ClipArea : public ComponentOf<ClipArea> {
public:
    static constexpr const char* kTypeName = "ClipArea";

    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }
    // The rectangle in the world, as the object stands now.
    Bounds box() const;

protected:
    void onAttach() override;

private:
    Vec2 size_{1, 1};
    Vec2 offset_{0, 0};
};

}  // namespace tn
