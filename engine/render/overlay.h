#pragma once
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace tn {

// One overlay drawing pass (one per frame). Drawers append full-screen pictures to it.
struct OverlayPass {
    explicit OverlayPass(std::vector<OverlayItem>& out) : out_(&out) {}

    double deltaTime = 0;          // scaled time of this frame
    double unscaledDeltaTime = 0;  // real time of this frame
    // The pictures the scene opens on are still being made (only where pictures are drawn).
    bool picturesPending = false;

    // A full-screen picture (none: plain colour) tinted by `tint`, at `depth`: lower is in
    // front, -1000 is the front-most.
    void drawTexture(const SpriteRef& texture, Color tint, int depth) {
        out_->push_back({texture, tint, depth});
    }

private:
    std::vector<OverlayItem>* out_;
};

// A behaviour that also inherits this is asked to draw in every overlay pass while it is live.
class OverlayDrawer {
public:
    OverlayDrawer();
    OverlayDrawer(const OverlayDrawer&);
    OverlayDrawer& operator=(const OverlayDrawer&) = default;
    virtual ~OverlayDrawer();
    virtual void onOverlay(OverlayPass& pass) = 0;

    // Every drawer that exists, oldest first.
    static const std::vector<OverlayDrawer*>& all();
};

}  // namespace tn
