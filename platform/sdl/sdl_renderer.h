#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/pixel_memory.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

struct SDL_Renderer;

// Draws a frame's draw list into an SDL renderer: bars around the 3:2 game view, then inside it
// the world through the camera, the UI canvas (1200 x 800 over the view) and the overlays.
namespace tn {

class Engine;

// The world rectangle the running scene's main camera shows; the default view without one.
Bounds cameraView(Engine& engine);

class SdlRenderer {
public:
    static constexpr float kCanvasWidth = 1200, kCanvasHeight = 800;

    // `font`: the bytes of the font file texts are drawn with.
    SdlRenderer(SDL_Renderer* renderer, std::string font);

    // Takes in the pictures the workers have made (once a frame, drawn or not); true when one
    // came in. The pixels freed two frames ago and not taken again go back to the system.
    bool takeFinished() {
        PixelMemory::nextFrame();
        return textures_.takeFinished();
    }
    // Draws the frame; the caller presents it. `whole`: the whole output. Otherwise (an output
    // that keeps its pixels between frames) only where the frame differs from the last one
    // drawn; false when nothing did and nothing was drawn.
    bool draw(const DrawList& list, const Bounds& camera, bool whole = true);

    // The game view in output pixels, for the renderer's current output size.
    PixelRect view() const;
    // Output pixels per world unit with the view of `camera`.
    float pixelsPerUnit(const Bounds& camera) const;

    // Makes the texture of every sprite of the running scene at its size on this output. False
    // with one line for the first picture that cannot be made.
    bool preload(Engine& engine, std::string& error);
    // From now on, as a window: pictures the scene does not show yet are rasterised in the
    // background, and rasterised pictures are kept in the platform's cache folder.
    void loadInTheBackground();
    // Whether the pictures the scene opens on are still being made.
    bool picturesPending() const { return textures_.loadingSoon(); }

    TextureCache& textures() { return textures_; }
    const TextureCache& textures() const { return textures_; }
    TextCache& texts() { return texts_; }
    // What the last frame drew (QuadBatch::drawn()).
    std::string lastDrawn() const { return batch_.drawn(); }

private:
    // Whether `item` hides everything behind it: opaque and one plain colour.
    bool covers(const OverlayItem& item);
    void drawWorld(const std::vector<WorldItem>& items, const PixelRect& view,
                   const Bounds& camera);
    void drawUi(const std::vector<UiItem>& items, const PixelRect& view);
    void drawText(const UiItem& item, float x, float y, float w, float h, float scale);
    void drawOverlays(const std::vector<OverlayItem>& items, const PixelRect& view);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    QuadBatch batch_;
    uint64_t made_ = 0;  // textures made, as the last frame was drawn
    SDL_Rect shownView_{0, 0, 0, 0};
    bool loadLater_ = false;
};

}  // namespace tn
