#pragma once
#include <cstddef>
#include <string>

#include "engine/core/file_source.h"

// What the loader checks of a picture before anything draws it, in every mode: that it parses,
// and that it is small enough to rasterise in bounded time. Nothing is rasterised here.
namespace tn {

// The bounds of one picture. The game's own art stays far below them (the largest file is
// about 10 KB with 150 elements).
constexpr size_t kLargestPictureFile = size_t{1024} * 1024;
constexpr int kMostPictureElements = 10000;
// Points of all its paths and polygons, read as the rasteriser reads them: its time grows
// faster than their number.
constexpr int kMostPicturePoints = 2000;
// The cuts the rasteriser makes walking its dashed strokes a dash at a time, counted generously
// (the game's art comes to about 1100; at the bound a picture takes some 100 ms at 4096 pixels).
constexpr int kMostPictureDashes = 10000;

struct PictureCheck {
    std::string problem;  // empty when the picture can be drawn
    int shapes = 0;       // drawn elements of an SVG (paths, rectangles, circles, ...)
};

// Whether a picture is read as SVG: by its name, ending in ".svg" in any case.
bool isSvgFile(const std::string& file);

// An SVG (by its name) must be well-formed XML with an <svg> root that has a viewBox or a width
// and height, within the bounds above; any other picture must be a whole PNG.
PictureCheck checkPicture(const FileSource& files, const std::string& path);

}  // namespace tn
