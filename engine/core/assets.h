#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

// Assets named by the scene files. The engine keeps only what to draw or play; the platform
// decodes the files.
namespace tn {

struct Sprite {
    std::string name;
    std::string file;        // path of the picture (SVG or PNG)
    Vec2 size{1, 1};         // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
    int shapes = 0;          // drawn elements of an SVG: rasterising costs about that many passes
};
using SpriteRef = std::shared_ptr<const Sprite>;

struct AudioClip {
    std::string name;
    std::string file;
    float length = 0;  // seconds
};
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace tn
