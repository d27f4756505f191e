#pragma once
#include <SDL.h>

#include <optional>
#include <string_view>

// A picture that is one colour over the whole of it (a fader, a dimming layer) is drawn as a
// filled rectangle: nothing to rasterise, no texture to keep.
namespace tn {

// The colour of an SVG that is exactly one opaque rectangle of one plain fill covering its
// whole viewBox; none for anything else (a stroke, a gradient, a transform, a second shape).
std::optional<SDL_Color> flatColour(std::string_view svg);

}  // namespace tn
