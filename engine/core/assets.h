#pragma once
#include <memory>
#include <string>

#include "engine/core/file_source.h"
#include "engine/core/math.h"

// Assets named by the scene files. The engine keeps only what to draw or play; the platform
// decodes the files, read from the source each came from.
namespace tn {

struct Sprite {
    std::string name;
    std::string file;        // path of the picture (SVG or PNG)
    Vec2 size{1, 1};         // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
    int shapes = 0;          // drawn elements of an SVG: rasterising costs about that many passes
    std::string part{};      // "x y w h": only that part of an SVG's own area; empty: all of it
    FileSourceRef files = diskFiles();  // where `file` is read from
};
using SpriteRef = std::shared_ptr<const Sprite>;

struct AudioClip {
    std::string name;
    std::string file;
    float length = 0;                   // seconds
    FileSourceRef files = diskFiles();  // where `file` is read from
};
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace tn
