/*
 * Keeps an image's fill share in range and asks the engine for the UI system on attach.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace tn {

void Image::setFillAmount(float f) {
    // NaN keeps the old share, since std::clamp would let it through.
    if (!std::isnan(f)) fill_ = std::clamp(f, 0.0f, 1.0f);
}

void Image::onAttach() {
    if (Engine::exists()) Engine::current().system<UiSystem>();
}

}  // namespace tn
