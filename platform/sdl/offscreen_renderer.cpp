#include "platform/sdl/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/render/render_system.h"
#include "platform/sdl/scene_preload.h"
#include "platform/sdl/sdl_renderer.h"

namespace tn {

OffscreenRenderer::OffscreenRenderer(GameHost& host) : host_(host), libraries_(0) {
    if (!libraries_.ok()) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        startError_ = std::string("offscreen renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    Engine& engine = host_.engine();
    engine.system<RenderSystem>().setViewSize(kWidth, kHeight);
    engine.system<ScenePreload>().attach(&engine, drawer_.get());
}

OffscreenRenderer::~OffscreenRenderer() {
    if (drawer_) host_.engine().system<ScenePreload>().attach(nullptr, nullptr);
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string OffscreenRenderer::error() const {
    if (!libraries_.ok()) return libraries_.error();
    if (!startError_.empty()) return startError_;
    return host_.engine().system<ScenePreload>().error();
}

void OffscreenRenderer::render() {
    if (!drawer_) return;
    Engine& engine = host_.engine();
    drawer_->draw(engine.system<RenderSystem>().lastDrawList(), cameraView(engine));
    SDL_RenderPresent(renderer_);
    renderedFrame_ = engine.time.frameCount;
}

bool OffscreenRenderer::save(const std::string& file, std::string& error) {
    if (!drawer_) {
        error = this->error();
        return false;
    }
    if (renderedFrame_ != host_.engine().time.frameCount || renderedFrame_ == 0) render();
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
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
