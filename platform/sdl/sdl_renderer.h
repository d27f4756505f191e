#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/pixel_memory.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/sdl_owners.h"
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

    // `font`: the bytes of the font file texts are drawn with. `keepsPixels`: whether the output
    // holds what was drawn into it after a present; unset, a CPU renderer's does and a GPU's
    // back buffer does not.
    SdlRenderer(SDL_Renderer* renderer, std::string font,
                std::optional<bool> keepsPixels = std::nullopt);

    // Takes in the pictures the workers have made (once a frame, drawn or not); true when one
    // came in. The pixels freed two frames ago and not taken again go back to the system.
    bool takeFinished() {
        PixelMemory::nextFrame();
        return textures_.takeFinished();
    }
    // Draws the frame; the caller presents it. `whole`: the whole output. Otherwise only where
    // the frame differs from the last one drawn; false when nothing did and nothing was drawn.
    // An output that does not keep its pixels between frames (a GPU's back buffer) is drawn so
    // through a canvas texture that does, copied whole onto it, while that draws fewer pixels
    // than the frame drawn whole; past that it is drawn whole onto the output itself.
    bool draw(const DrawList& list, const Bounds& camera, bool whole = true);
    // A picture drawn over everything of every frame from now on (none: nothing), in canvas
    // units as the UI's.
    void setAbove(std::optional<UiItem> item) { above_ = std::move(item); }
    const std::optional<UiItem>& above() const { return above_; }
    // Lets the canvas go (its pixels are lost on a renderer reset; memory is low): the next
    // frame makes it again and draws it whole.
    void dropCanvas();
    // The canvas texture's bytes (none on an output that keeps its pixels).
    uint64_t canvasBytes() const;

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
    // Points drawing at the canvas of the output's size, made when missing or of another size;
    // false when the renderer cannot draw into a texture (the output is then drawn whole).
    bool useCanvas(int w, int h);
    // Points drawing at the output again, the canvas copied onto it when `copy`.
    void showCanvas(bool copy);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    QuadBatch batch_;
    SDL_Rect shownView_{0, 0, 0, 0};
    bool keepsPixels_;
    TexturePtr canvas_;
    int canvasW_ = 0, canvasH_ = 0;
    bool canvasHolds_ = false;  // the frame on screen
    bool lastCheaper_ = true;   // the last frame drawn in part cost less through the canvas
    bool loadLater_ = false;
    std::optional<UiItem> above_;
};

}  // namespace tn
