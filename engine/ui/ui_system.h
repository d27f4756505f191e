#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/render/draw_list.h"
#include "engine/ui/world_pointer.h"

namespace tn {

class Button;
class Image;

// The UI canvas's share of the frame. Before the behaviours update, it routes the primary
// pointer: a press on a touch-target image belongs to the UI (a click when it lands on an
// interactable button and lifts over the same button); any other press goes to the object whose
// own collider it hit (WorldPointer). At the end of the frame it lists the canvas's images and
// texts for drawing, depth first in child order, so later siblings draw on top.
class UiSystem : public System {
public:
    UiSystem();
    int order() const override { return 100; }
    void beforeUpdate() override;
    void endFrame() override;
    void sceneUnloading() override;

    // Taps the centre of a UI element as a finger would, through the same path (down in the next
    // frame, up in the one after). False when the object has no UI rectangle.
    bool click(Object& element);

    // The topmost live touch-target image containing a canvas point; null when none.
    Image* hitTest(Vec2 canvasPoint) const;
    void listDrawItems(std::vector<UiItem>& out) const;

private:
    void press(Vec2 screen);
    void release(Vec2 screen);

    Ref<Button> pressed_;
    bool pressedAwake_ = false;  // the pressed button was interactable at the press
    WorldPointer world_;
    std::optional<Vec2> clickLift_;  // where a click lifts, reported after its press frame
};

}  // namespace tn
