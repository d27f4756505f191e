/*
 * Caches each renderer's layer index against the layer table's generation and registers the
 * renderer for drawing when it is attached.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"

namespace tn {

void SpriteRenderer::setSortingLayer(std::string name) {
    layer_ = std::move(name);
    // Drops the cached index, so the next layerIndex() looks the new name up.
    layerGeneration_ = -1;
}

int SpriteRenderer::layerIndex() const {
    if (layerGeneration_ != SortingLayers::generation()) {
        layerIndex_ = SortingLayers::index(layer_);
        layerGeneration_ = SortingLayers::generation();
    }
    return layerIndex_;
}

void SpriteRenderer::onAttach() {
    if (!Engine::exists()) return;
    attachOrder_ = Engine::current().system<RenderSystem>().add(*this);
}

}  // namespace tn
