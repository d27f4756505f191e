#pragma once
#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/overlay.h"

namespace tn {

// A full-screen picture whose opacity moves towards opaque or clear by `FadingSpeed` per
// second, one step per overlay pass. A scene opens fully covered and clears; a scene change
// turns it towards opaque. Reached through `instance`, the fader that woke most recently.
class ScreenFader : public Behaviour, public OverlayDrawer {
    TN_BEHAVIOUR_CLASS(ScreenFader)
public:
    static inline Ref<ScreenFader> instance;

    SpriteRef fadingTexture;
    float fadingSpeed = 0.8f;  // opacity per second
    float opacity = 1.0f;      // 0 clear .. 1 opaque; the content's `a`
    int depth = -1000;         // -1000: in front of every other overlay
    int fadingDirection = -1;  // +1 towards opaque, -1 towards clear

    void awake() override;
    void onOverlay(OverlayPass& pass) override;

    void sceneLoaded(int direction);
};

}  // namespace tn
