#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"

// What one frame draws, in drawing order (back to front): the world, then the UI canvas, then
// the full-screen overlays. The platform's renderer turns it into pixels.
namespace tn {

// A sprite or a particle in the world.
struct WorldItem {
    SpriteRef sprite;
    Vec2 center;         // world units
    Vec2 size;           // world units, scale applied
    float rotation = 0;  // degrees about z, counter-clockwise
    bool flipX = false;
    Color color;
    // When `clipped`, drawn only within `clip` (world units): a pop-up's frame.
    bool clipped = false;
    Bounds clip;
    // Sort key: layer, order, then creation (object, component, particle).
    int layer = 0;
    int order = 0;
    uint64_t objectId = 0;
    uint64_t componentOrder = 0;
    uint32_t particle = 0;

    friend bool operator==(const WorldItem&, const WorldItem&) = default;
};

// A rectangle of the UI canvas, in canvas units (reference 1200 x 800, origin bottom left).
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;

    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

enum class UiKind { Image, Text };
enum class TextAlignment { Left, Center, Right };

struct UiItem {
    UiKind kind = UiKind::Image;
    CanvasRect rect;
    SpriteRef sprite;  // images; none = plain colour
    Color color;
    float fillAmount = 1;  // images: share shown, from the left
    std::string text;
    float fontSize = 32;  // canvas units
    TextAlignment alignment = TextAlignment::Center;

    friend bool operator==(const UiItem&, const UiItem&) = default;
};

// A picture over the whole game view; lower depth is nearer the front.
struct OverlayItem {
    SpriteRef texture;  // none = plain colour
    Color tint;
    int depth = 0;

    friend bool operator==(const OverlayItem&, const OverlayItem&) = default;
};

struct DrawList {
    std::vector<WorldItem> world;
    std::vector<UiItem> ui;
    std::vector<OverlayItem> overlays;

    // The same frame, item for item (a platform need not draw it again).
    friend bool operator==(const DrawList&, const DrawList&) = default;

    void clear() {
        world.clear();
        ui.clear();
        overlays.clear();
    }
};

}  // namespace tn
