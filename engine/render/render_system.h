#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/render/draw_list.h"

namespace tn {

class Animator;
class Behaviour;
class OverlayDrawer;
class Camera;
class ClipArea;
class Object;
class ParticleSystem;
class SpriteRenderer;

// The world box a renderer's picture covers as the frame draws it (a turned picture's corners
// included), for tools that aim at what is seen; none when it draws nothing.
std::optional<Bounds> drawnBounds(const SpriteRenderer& r);

// Knows every renderer, camera, animator and particle system; ticks the animators and particles
// once per frame and builds the frame's draw list at the end of it.
class RenderSystem : public System {
public:
    // Size of the game view in pixels (the 3:2 area inside the platform's letterbox).
    void setViewSize(float width, float height);
    Vec2 viewSize() const { return viewSize_; }

    // The UI module fills the canvas part of the list in drawing order.
    using UiPass = std::function<void(std::vector<UiItem>&)>;
    void setUiPass(UiPass pass) { uiPass_ = std::move(pass); }

    const DrawList& lastDrawList() const { return list_; }
    // What the overlays draw as things stand, without moving them on (a pass of no time): for
    // the platform to tell whether a scene opens under a full cover.
    std::vector<OverlayItem> previewOverlays();
    // The platform's answer to whether the pictures a scene opens on are still being made; the
    // overlay passes carry it (a fade-in waits for them). None: never.
    void setPicturesPending(std::function<bool()> pending) {
        picturesPending_ = std::move(pending);
    }
    Camera* mainCamera() const;

    // Called by the components when they are attached; returns a creation counter.
    uint64_t add(SpriteRenderer& r);
    void add(Camera& c);
    void add(Animator& a);
    void add(ParticleSystem& p);
    void add(ClipArea& c);

    void afterRoutines() override;
    void endFrame() override;

private:
    void listClips();
    // Cuts `item`, drawn by `o`, to the frame of a clip area over it.
    void cut(WorldItem& item, const Object& o) const;
    void listSprites();
    void listParticles();
    void runOverlays(std::vector<OverlayItem>& out, bool advance);

    Vec2 viewSize_{1200, 800};
    UiPass uiPass_;
    std::function<bool()> picturesPending_;
    DrawList list_;
    uint64_t attachCount_ = 0;
    std::vector<Ref<SpriteRenderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Animator>> animators_;
    struct Emitter {
        Ref<ParticleSystem> system;
        uint64_t order;
    };
    std::vector<Emitter> emitters_;
    std::vector<Ref<ClipArea>> clipAreas_;
    // This frame's clip areas in play: what is under `parent`, on `layer` above `order`, but the
    // frame's own object, is cut to `box`.
    struct Clip {
        const Object* parent;
        const Object* frame;
        int layer;
        int order;
        Bounds box;
    };
    std::vector<Clip> clips_;
    struct Drawer {
        Ref<Behaviour> behaviour;
        OverlayDrawer* drawer;
    };
    std::vector<Drawer> drawers_;
};

}  // namespace tn
