/*
 * Keeps one list of the existing drawers, which constructors append to and the destructor erases
 * from, so it stays in creation order.
 */
#include "engine/render/overlay.h"

#include <algorithm>

namespace tn {
namespace {
std::vector<OverlayDrawer*>& drawers() {
    static std::vector<OverlayDrawer*> list;
    return list;
}
}  // namespace

OverlayDrawer::OverlayDrawer() {
    drawers().push_back(this);
}

// Delegates so that a copy registers its own address too.
OverlayDrawer::OverlayDrawer(const OverlayDrawer&) : OverlayDrawer() {}

OverlayDrawer::~OverlayDrawer() {
    std::erase(drawers(), this);
}

const std::vector<OverlayDrawer*>& OverlayDrawer::all() {
    return drawers();
}

}  // namespace tn
