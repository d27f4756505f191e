#pragma once
#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

// A picture (or a plain colour when it has no sprite) filling its object's UI rectangle.
// While it is a touch target it takes the presses that land on it, even when transparent.
class Image : public ComponentOf<Image> {
public:
    static constexpr const char* kTypeName = "Image";

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Share shown, filled horizontally from the left; clamped to 0..1.
    float fillAmount() const { return fill_; }
    void setFillAmount(float f);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    bool isLive() const override { return enabled_ && Component::isLive(); }

protected:
    void onAttach() override;

private:
    SpriteRef sprite_;
    Color color_;
    float fill_ = 1;
    bool raycastTarget_ = true;
    bool enabled_ = true;
};

}  // namespace tn
