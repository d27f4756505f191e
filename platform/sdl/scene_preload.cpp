/*
 * Hands the engine's render system a check for unfinished pictures, and has the renderer preload
 * at each scene start until an error is recorded.
 */
#include "platform/sdl/scene_preload.h"

#include <functional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/sdl/sdl_renderer.h"

namespace tn {

void ScenePreload::attach(Engine* engine, SdlRenderer* renderer) {
    // A scene's fade-in waits for the pictures its renderer is still making.
    if (Engine* with = engine ? engine : engine_) {
        // Stays empty without a renderer, so detaching, even with a null engine, replaces the
        // check that captured the old pointer.
        std::function<bool()> pending;
        if (renderer) pending = [renderer] { return renderer->picturesPending(); };
        with->system<RenderSystem>().setPicturesPending(std::move(pending));
    }
    engine_ = engine;
    renderer_ = renderer;
    error_.clear();
}

void ScenePreload::sceneStarted() {
    // The first error stops later preloads until attach() clears it; a set renderer_ needs a
    // non-null engine_.
    if (renderer_ && error_.empty()) renderer_->preload(*engine_, error_);
}

}  // namespace tn
