#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/host/game_host.h"
#include "platform/host/screenshooter.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_owners.h"

// Pixels without a window: the host's frames drawn by SDL's software renderer into a surface,
// 1200 x 800 unless told otherwise (no video driver needed), for screenshots of the headless and
// driven modes, and for measuring a whole play as a window of any size would draw it.
namespace tn {

class SdlRenderer;

class OffscreenRenderer final : public Screenshooter {
public:
    static constexpr int kWidth = 1200, kHeight = 800;

    // Made before host.start(): from then on the pictures of every scene are made as it loads.
    explicit OffscreenRenderer(GameHost& host, int width = kWidth, int height = kHeight);
    ~OffscreenRenderer() override;

    // What went wrong, as one line: SDL could not start, or a scene has a picture that cannot
    // be drawn (a content error). Empty when all is well.
    std::string error() const;

    // Draws the host's last frame into the surface. The surface is only read by save(), which
    // draws the last frame itself, so a run may call this never or after every frame.
    void render();
    // The last frame as a PNG.
    bool save(const std::string& file, std::string& error) override;
    // The textures held now: pictures and texts.
    size_t textureCount() const;

    // From host.start() on, like a window: a scene's pictures are made in the background behind
    // its cover (and kept on disk), textures within the budget of this surface's pixels, and
    // every frame is drawn as it ends (where it changed) and timed from its start.
    void drawLikeAWindow();
    // From now on, frames drawn like a window are timed too.
    void timeFrames() { timed_ = true; }
    // The frames timed so far that were not waiting for a scene's first pictures (the ones
    // under its cover), from the start of their update to the end of their drawing.
    const FrameStats& playFrames() const { return playFrames_; }
    // The frames timed so far, and a fresh count from here.
    FrameStats takePlayFrames() { return std::exchange(playFrames_, {}); }
    // What the pictures' textures hold now, and the most they have held at once, in bytes.
    uint64_t textureBytes() const;
    uint64_t peakTextureBytes() const;

private:
    GameHost& host_;
    SdlLibraries libraries_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> drawer_;  // before the renderer it draws with goes
    uint64_t renderedFrame_ = 0;
    std::string startError_;
    FrameStats playFrames_;
    bool likeAWindow_ = false;
    bool timed_ = false;
};

// `tidynest --screenshot FILE --scene NAME [--frames N]`: starts the host, runs `frames` frames
// and writes the last one. 0, or 2 for a content error, 1 when the picture cannot be written.
int renderScreenshot(GameHost& host, const std::string& file, int frames);

}  // namespace tn
