#include "platform/sdl/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/render/render_system.h"
#include "platform/sdl/scene_preload.h"
#include "platform/sdl/sdl_renderer.h"

namespace tn {
namespace {

// A growing buffer as an SDL stream, for encoders that write to a stream.
struct Buffer {
    std::string bytes;
    size_t at = 0;
};

size_t writeToBuffer(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto& b = *static_cast<Buffer*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    if (b.bytes.size() < b.at + n) b.bytes.resize(b.at + n);
    b.bytes.replace(b.at, n, static_cast<const char*>(data), n);
    b.at += n;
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
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return false;
    png = std::move(buffer.bytes);
    return true;
}

// Writes the whole file, checking every write and the close (a full disk shows only there).
bool writeFile(const std::string& file, const std::string& bytes, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    int saved = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written) error = "cannot write " + file + ": " + std::strerror(saved);
    return written;
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(GameHost& host) : host_(host), libraries_(0) {
    if (!libraries_.ok()) return;
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        startError_ = std::string("offscreen renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), host_.font());
    Engine& engine = host_.engine();
    engine.system<RenderSystem>().setViewSize(kWidth, kHeight);
    engine.system<ScenePreload>().attach(&engine, drawer_.get());
}

OffscreenRenderer::~OffscreenRenderer() {
    if (drawer_) host_.engine().system<ScenePreload>().attach(nullptr, nullptr);
}

std::string OffscreenRenderer::error() const {
    if (!libraries_.ok()) return libraries_.error();
    if (!startError_.empty()) return startError_;
    return host_.engine().system<ScenePreload>().error();
}

void OffscreenRenderer::render() {
    if (!drawer_) return;
    Engine& engine = host_.engine();
    drawer_->takeFinished();
    drawer_->draw(engine.system<RenderSystem>().lastDrawList(), cameraView(engine));
    SDL_RenderPresent(renderer_.get());
    renderedFrame_ = engine.time.frameCount;
}

bool OffscreenRenderer::save(const std::string& file, std::string& error) {
    if (!drawer_) {
        error = this->error();
        return false;
    }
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
    error = !shooter.error().empty() ? shooter.error() : host.lastError();
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!shooter.save(file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tn
