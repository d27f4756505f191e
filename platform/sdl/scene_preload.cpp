#include "platform/sdl/scene_preload.h"

#include "platform/sdl/sdl_renderer.h"

namespace tn {

void ScenePreload::attach(Engine* engine, SdlRenderer* renderer) {
    engine_ = engine;
    renderer_ = renderer;
    error_.clear();
}

void ScenePreload::sceneStarted() {
    if (renderer_ && error_.empty()) renderer_->preload(*engine_, error_);
}

}  // namespace tn
