/*
 * Turns the engine's draw lists into pixels in a memory surface and writes that surface out as
 * PNG. OffscreenRenderer owns the surface and its software renderer, while the systems it hooks
 * into belong to the host's engine, so it must attach before the host starts and detach before it
 * goes. In the plain mode a frame is drawn only when render() or save() asks; after
 * drawLikeAWindow() the end of each engine frame triggers render() through OffscreenFrames. Saving
 * encodes into a growing byte buffer first and touches the disk only once the PNG is complete.
 */
#include "platform/sdl/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/regular_file.h"
#include "engine/core/system.h"
#include "engine/render/render_system.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/scene_preload.h"
#include "platform/sdl/sdl_renderer.h"

namespace tn {
namespace {

// A growing buffer as an SDL stream, for encoders that write to a stream.
struct Buffer {
    std::string bytes;
    // The next read position of the stream; a seek may leave it past the end of the bytes.
    size_t at = 0;
};

size_t writeToBuffer(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto& b = *static_cast<Buffer*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    // Grows only for the part that runs past the end: with 10 bytes held, 3 written at 4 replace
    // bytes 4 to 6 and the size stays 10. After a seek past the end, resize fills the gap with
    // zeros.
    if (b.bytes.size() < b.at + n) b.bytes.resize(b.at + n);
    b.bytes.replace(b.at, n, static_cast<const char*>(data), n);
    b.at += n;
    // SDL expects the number of items written here, not of bytes.
    return count;
}

Sint64 seekInBuffer(SDL_RWops* rw, Sint64 offset, int whence) {
    auto& b = *static_cast<Buffer*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? Sint64(b.at)
                                          : Sint64(b.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    b.at = size_t(base + offset);
    return Sint64(b.at);
}

Sint64 bufferSize(SDL_RWops* rw) {
    return Sint64(static_cast<Buffer*>(rw->hidden.unknown.data1)->bytes.size());
}

// Frees only the stream: the Buffer lives on encodePng's stack and is read after the close.
int closeBuffer(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The surface as PNG bytes; false with SDL_image's reason.
bool encodePng(SDL_Surface* surface, std::string& png) {
    Buffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->hidden.unknown.data1 = &buffer;
    rw->write = writeToBuffer;
    rw->seek = seekInBuffer;
    rw->size = bufferSize;
    rw->close = closeBuffer;
    // The 1 makes SDL_image close the stream, on failure too, so rw must not be used or freed
    // after this call.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return false;
    png = std::move(buffer.bytes);
    return true;
}

// Writes the whole file, checking every write and the close (a full disk shows only there).
bool writeFile(const std::string& file, const std::string& bytes, std::string& error) {
    std::string why;
    std::FILE* f = createRegularFile(file, why).release();
    if (!f) {
        error = "cannot write " + file + ": " + why;
        return false;
    }
    // Flushing here brings out a failed write while errno still tells its reason; fclose may
    // overwrite it.
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    int saved = errno;
    // The file is closed whatever happened before, but a failed close sets the reason only when
    // nothing failed earlier.
    if (std::fclose(f) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written) error = "cannot write " + file + ": " + std::strerror(saved);
    return written;
}

}  // namespace

// Hands the end of every frame, with the time it started at, to whoever draws it.
class OffscreenFrames final : public System {
public:
    using Clock = std::chrono::steady_clock;
    void attach(std::function<void(Clock::time_point, double)> ended) { ended_ = std::move(ended); }
    int order() const override { return 1000; }  // after the draw list is made
    void beginFrame() override {
        begin_ = Clock::now();
        cpuBegin_ = threadCpuMilliseconds();
    }
    void endFrame() override {
        // Nothing is attached until drawLikeAWindow(), and again after the renderer is gone;
        // frames then end without drawing.
        if (ended_) ended_(begin_, cpuBegin_);
    }

private:
    std::function<void(Clock::time_point, double)> ended_;
    Clock::time_point begin_ = Clock::now();
    double cpuBegin_ = 0;
};

// On a failure drawer_ stays null, which the other methods take as the sign that there is nothing
// to draw with, and nothing is attached to the engine.
OffscreenRenderer::OffscreenRenderer(GameHost& host, int width, int height)
    : host_(host), libraries_(0) {
    if (!libraries_.ok()) return;
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        startError_ = std::string("offscreen renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), host_.font());
    Engine& engine = host_.engine();
    // The default 1200 x 800 is already 3:2, so the view fills it; another shape gets the bars a
    // window would have.
    PixelRect view = letterbox(width, height);
    engine.system<RenderSystem>().setViewSize(view.w, view.h);
    engine.system<ScenePreload>().attach(&engine, drawer_.get());
}

// The engine's systems hold a pointer to drawer_ and a callback capturing this, so both are
// cleared before the members are destroyed.
OffscreenRenderer::~OffscreenRenderer() {
    if (!drawer_) return;
    Engine& engine = host_.engine();
    engine.system<ScenePreload>().attach(nullptr, nullptr);
    engine.system<OffscreenFrames>().attach(nullptr);
}

void OffscreenRenderer::drawLikeAWindow() {
    if (!drawer_) return;
    likeAWindow_ = true;
    drawer_->loadInTheBackground();
    // Multiplied as double, so a large surface cannot overflow int: 1200 x 800 gives 960000.
    drawer_->textures().setScreenPixels(double(surface_->w) * surface_->h);
    host_.engine().system<OffscreenFrames>().attach(
        [this](OffscreenFrames::Clock::time_point begin, double cpuBegin) {
            // Asked before render(), which takes in finished pictures and could turn the answer to
            // no for a frame that began while waiting.
            bool starting = drawer_->picturesPending();  // under a scene's cover, waiting
            render();
            if (starting || !timed_) return;
            // Read after render(), so the time spans both the frame's update and its drawing.
            std::chrono::duration<double, std::milli> wall = OffscreenFrames::Clock::now() - begin;
            playFrames_.add(wall.count(), threadCpuMilliseconds() - cpuBegin);
        });
}

uint64_t OffscreenRenderer::textureBytes() const {
    return drawer_ ? drawer_->textures().textureBytes() : 0;
}

uint64_t OffscreenRenderer::peakTextureBytes() const {
    return drawer_ ? drawer_->textures().peakTextureBytes() : 0;
}

// The earliest failure wins: the libraries, then the surface or renderer, then the pictures of the
// scenes loaded.
std::string OffscreenRenderer::error() const {
    if (!libraries_.ok()) return libraries_.error();
    if (!startError_.empty()) return startError_;
    return host_.engine().system<ScenePreload>().error();
}

void OffscreenRenderer::render() {
    if (!drawer_) return;
    Engine& engine = host_.engine();
    drawer_->takeFinished();
    // The surface keeps its pixels: drawn like a window, only what changed is drawn again.
    drawer_->draw(engine.system<RenderSystem>().lastDrawList(), cameraView(engine), !likeAWindow_);
    SDL_RenderPresent(renderer_.get());
    // Remembered so that save() can tell whether the surface already shows the host's last frame.
    renderedFrame_ = engine.time.frameCount;
}

bool OffscreenRenderer::save(const std::string& file, std::string& error) {
    if (!drawer_) {
        error = this->error();
        return false;
    }
    // Zero also means never rendered, so a save at frame 0 draws rather than write an empty
    // surface.
    if (renderedFrame_ != host_.engine().time.frameCount || renderedFrame_ == 0) render();
    std::string png;
    if (!encodePng(surface_.get(), png)) {
        error = "cannot make the PNG of " + file + ": " + IMG_GetError();
        return false;
    }
    return writeFile(file, png, error);
}

size_t OffscreenRenderer::textureCount() const {
    if (!drawer_) return 0;
    return drawer_->textures().textureCount() + drawer_->texts().textureCount();
}

int renderScreenshot(GameHost& host, const std::string& file, int frames) {
    // Made before host.start() so that the scene's pictures are prepared as it loads.
    OffscreenRenderer shooter(host);
    std::string error = shooter.error();
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!host.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    host.runFrames(frames);
    // A picture that cannot be drawn is reported ahead of the host's own last error.
    error = !shooter.error().empty() ? shooter.error() : host.lastError();
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // The frames run above were not drawn; save() draws just the last one.
    if (!shooter.save(file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tn
