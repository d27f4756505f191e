#pragma once
#include <cstdint>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sorting_layers.h"

namespace tn {

// Draws one sprite at its object's transform, tinted by a colour whose alpha is the opacity.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    const std::string& sortingLayer() const { return layer_; }
    void setSortingLayer(std::string name);
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    bool isLive() const override { return enabled_ && Component::isLive(); }

    // For the draw list: the layer's index and the order in which renderers were attached.
    int layerIndex() const;
    uint64_t attachOrder() const { return attachOrder_; }

protected:
    void onAttach() override;

private:
    SpriteRef sprite_;
    Color color_;
    std::string layer_ = SortingLayers::defaultLayer();
    int order_ = 0;
    bool flipX_ = false;
    bool enabled_ = true;
    uint64_t attachOrder_ = 0;
    mutable int layerIndex_ = 0;
    mutable int layerGeneration_ = -1;
};

}  // namespace tn
