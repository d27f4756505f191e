#pragma once
#include <string_view>

// An SVG path's data (or a polygon's points) read the way the game's rasteriser reads it, to
// bound what drawing it costs. Its reader takes a number as a sign, digits, a point and digits,
// and an exponent, so ".5.5.5" is three numbers and "1-2" two; a number with no command before
// it, or before the first moveto, is skipped; every command takes its own count of numbers.
namespace tn {

struct PathWalk {
    long points = 0;     // the points its commands pass through, control points included
    double length = 0;   // at least the length of its outline, in the path's own units
    double largest = 0;  // the largest coordinate, either axis, sign aside
    long subpaths = 0;
};

// `d` of a <path>.
PathWalk walkPath(std::string_view d);
// `points` of a <polyline> or, `closed`, a <polygon>.
PathWalk walkPoints(std::string_view points, bool closed);

}  // namespace tn
