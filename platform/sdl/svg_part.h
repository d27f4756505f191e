#pragma once
#include <optional>
#include <string>

// A part of an SVG picture as a picture of its own: the same file with its root's viewBox set
// to the part, so that only that part is rasterised (the sides of a frame without its
// see-through middle).
namespace tn {

// `svg` with the viewBox of its <svg> root replaced by `box` ("x y w h" in the picture's own
// units); none when the root has no viewBox to replace.
std::optional<std::string> svgPart(const std::string& svg, const std::string& box);

}  // namespace tn
