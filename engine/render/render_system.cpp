/*
 * Turns the components in play into one frame's draw list. They register through add(), and passes
 * over the lists drop or skip those since destroyed. afterRoutines() moves the animators and then
 * the particles; endFrame() rebuilds the list. Clip areas are gathered first, because sprites and
 * particles are cut against them as they are listed; a single sort then puts both in drawing
 * order, and the UI and the overlays fill their own parts.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/clip_area.h"
#include "engine/render/overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace tn {
namespace {

// Live and part of the running game (not a scene still being built elsewhere).
bool inPlay(const Component& c) {
    if (!c.isLive()) return false;
    Engine& e = Engine::current();
    const Scene* s = c.object().scene();
    return s == &e.scene() || s == &e.keptAlive();
}

template <class T>
void dropGone(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

float planarLength(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Places a sprite drawn at a transform: its centre after the pivot, its size and turn, and
// whether the transform mirrors it.
void place(WorldItem& item, const Object& o, const Sprite& sprite, bool flipX) {
    Vec3 position = o.position();
    Quat rotation = o.rotation();
    Vec3 scale = o.lossyScale();
    bool turned = rotation.x != 0 || rotation.y != 0 || rotation.z != 0;  // most sprites are not
    auto turn = [&](Vec3 v) { return turned ? rotation.rotate(v) : v; };
    Vec3 ax = turn({scale.x, 0, 0});
    Vec3 ay = turn({0, scale.y, 0});
    // The cross product of the turned axes: scale (-1, 1) unturned gives -1 * 1 - 0 = -1, so
    // mirrored; two negative scales cancel. An object turned to show its back counts as mirrored
    // too.
    bool mirrored = ax.x * ay.y - ax.y * ay.x < 0;
    // From pivot to centre: a pivot.x of 0 on a sprite 2 wide gives 1, or -1 when flipped, so the
    // flip mirrors the picture about its pivot.
    Vec3 offset{(0.5f - sprite.pivot.x) * sprite.size.x * (flipX ? -1.0f : 1.0f),
                (0.5f - sprite.pivot.y) * sprite.size.y, 0};
    item.center = (position + turn(scaled(scale, offset))).xy();
    item.size = {planarLength(ax) * sprite.size.x, planarLength(ay) * sprite.size.y};
    // Taken from the y axis so that a negative x scale leaves the angle alone. Scale (1, -1) gives
    // half a turn, which with the flip below makes a vertical mirror.
    item.rotation = std::atan2(-ay.x, ay.y) * kRadToDeg;
    item.flipX = flipX != mirrored;
}

struct DrawsBefore {
    bool operator()(const WorldItem& a, const WorldItem& b) const {
        return std::tie(a.layer, a.order, a.objectId, a.componentOrder, a.particle) <
               std::tie(b.layer, b.order, b.objectId, b.componentOrder, b.particle);
    }
};

}  // namespace

std::optional<Bounds> drawnBounds(const SpriteRenderer& r) {
    if (!r.sprite() || !(r.color().a > 0) || !inPlay(r)) return std::nullopt;
    WorldItem item;
    place(item, r.object(), *r.sprite(), r.flipX());
    const float a = item.rotation * kDegToRad;
    const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // The upright box around the turned picture: 4 x 2 at 90 degrees has c = 0 and s = 1, so half
    // is (1, 2).
    const Vec2 half{(item.size.x * c + item.size.y * s) / 2,
                    (item.size.x * s + item.size.y * c) / 2};
    return Bounds{{item.center.x - half.x, item.center.y - half.y},
                  {item.center.x + half.x, item.center.y + half.y}};
}

void RenderSystem::setViewSize(float width, float height) {
    if (!(width > 0 && height > 0)) {
        Log::line("render: view size " + std::to_string(width) + " x " + std::to_string(height) +
                  " ignored");
        return;
    }
    viewSize_ = {width, height};
}

Camera* RenderSystem::mainCamera() const {
    Camera* first = nullptr;
    for (auto& ref : cameras_) {
        Camera* c = ref.get();
        if (!c || !inPlay(*c)) continue;
        if (c->object().name == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

uint64_t RenderSystem::add(SpriteRenderer& r) {
    renderers_.push_back(&r);
    // Sprites and emitters take numbers from the same counter, so on one object the one attached
    // later sorts above at equal layer and order.
    return ++attachCount_;
}

void RenderSystem::add(Camera& c) {
    dropGone(cameras_);
    cameras_.push_back(&c);
}

void RenderSystem::add(Animator& a) {
    animators_.push_back(&a);
}

void RenderSystem::add(ParticleSystem& p) {
    emitters_.push_back({&p, ++attachCount_});
}

void RenderSystem::add(ClipArea& c) {
    clipAreas_.push_back(&c);
}

void RenderSystem::afterRoutines() {
    float dt = float(Engine::current().time.deltaTime);
    dropGone(animators_);
    // By index: an animation event may add animators.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // A copy, because an animator added during tick() may move the vector's storage. If in
        // play, the newcomer is also ticked in this loop, with the same dt.
        Ref<Animator> a = animators_[i];
        if (a && inPlay(*a)) a->tick(dt);
    }
    std::erase_if(emitters_, [](const Emitter& e) { return !e.system; });
    for (auto& e : emitters_)
        if (inPlay(*e.system)) e.system->simulate(dt);
}

void RenderSystem::endFrame() {
    list_.clear();
    listClips();
    listSprites();
    listParticles();
    std::sort(list_.world.begin(), list_.world.end(), DrawsBefore{});
    if (uiPass_) uiPass_(list_.ui);
    runOverlays(list_.overlays, true);
}

std::vector<OverlayItem> RenderSystem::previewOverlays() {
    std::vector<OverlayItem> out;
    runOverlays(out, false);
    return out;
}

void RenderSystem::listClips() {
    dropGone(clipAreas_);
    clips_.clear();
    for (auto& ref : clipAreas_) {
        const ClipArea& c = *ref;
        const Object& frame = c.object();
        const auto* picture = frame.get<SpriteRenderer>();
        // Without a parent the frame has no neighbours to cut, and without a picture there is no
        // layer or order to compare.
        if (!inPlay(c) || !picture || !frame.parent()) continue;
        clips_.push_back(
            {frame.parent(), &frame, picture->layerIndex(), picture->sortingOrder(), c.box()});
    }
}

void RenderSystem::cut(WorldItem& item, const Object& o) const {
    for (const Clip& c : clips_) {
        // Strictly above: with the picture at order 10, an item at 10 stays whole and one at 11
        // can be cut.
        if (item.layer != c.layer || item.order <= c.order || &o == c.frame) continue;
        for (const Object* up = o.parent(); up; up = up->parent()) {
            if (up != c.parent) continue;
            // The first matching area in attach order wins; nested boxes are not intersected.
            item.clipped = true;
            item.clip = c.box;
            return;
        }
    }
}

void RenderSystem::listSprites() {
    dropGone(renderers_);
    for (auto& ref : renderers_) {
        const SpriteRenderer& r = *ref;
        if (!r.sprite() || !(r.color().a > 0) || !inPlay(r)) continue;
        WorldItem& item = list_.world.emplace_back();
        item.sprite = r.sprite();
        item.color = r.color();
        item.layer = r.layerIndex();
        item.order = r.sortingOrder();
        item.objectId = r.object().id();
        item.componentOrder = r.attachOrder();
        item.particle = 0;
        place(item, r.object(), *r.sprite(), r.flipX());
        cut(item, r.object());
    }
}

void RenderSystem::listParticles() {
    // A scene change at the end of this frame may have taken emitters away since they moved.
    std::erase_if(emitters_, [](const Emitter& e) { return !e.system; });
    for (auto& e : emitters_) {
        const ParticleSystem& ps = *e.system;
        const ParticleSettings& s = ps.settings;
        if (!s.sprite || ps.particleCount() == 0 || !inPlay(ps)) continue;
        int layer = SortingLayers::index(s.sortingLayer);
        uint32_t index = 0;
        for (const Particle& p : ps.particles()) {
            // Counted before the alpha test, so a particle's sort number is its place in the
            // emitter's list, whichever others are invisible.
            ++index;
            if (!(p.color.a > 0)) continue;
            WorldItem& item = list_.world.emplace_back();
            item.sprite = s.sprite;
            item.center = p.position;
            item.size = s.sprite->size * p.size;
            item.rotation = 0;
            item.flipX = false;
            item.color = p.color;
            item.layer = layer;
            item.order = s.sortingOrder;
            item.objectId = ps.object().id();
            item.componentOrder = e.order;
            item.particle = index;
            cut(item, ps.object());
        }
    }
}

// A preview passes no time but still calls the drawers in play. Equal depths keep the order they
// were drawn in, so the later picture ends up on top; depth 0 comes before -1000.
void RenderSystem::runOverlays(std::vector<OverlayItem>& out, bool advance) {
    Engine& engine = Engine::current();
    // Handles first: a drawer may create or destroy others while it draws.
    drawers_.clear();
    // The cast goes sideways from the drawer interface to the component; a drawer that is no
    // Behaviour is left out.
    for (OverlayDrawer* d : OverlayDrawer::all())
        if (auto* b = dynamic_cast<Behaviour*>(d)) drawers_.push_back({b, d});
    OverlayPass pass(out);
    pass.deltaTime = advance ? engine.time.deltaTime : 0;
    pass.unscaledDeltaTime = advance ? engine.time.unscaledDeltaTime : 0;
    pass.picturesPending = picturesPending_ && picturesPending_();
    // The ref is tested right before each call, since an earlier drawer may have destroyed this
    // one; the plain pointer beside it is used only while the ref holds.
    for (auto& d : drawers_)
        if (d.behaviour && inPlay(*d.behaviour)) d.drawer->onOverlay(pass);
    // Back to front: the lowest depth is drawn last.
    std::stable_sort(out.begin(), out.end(),
                     [](const OverlayItem& a, const OverlayItem& b) { return a.depth > b.depth; });
}

}  // namespace tn
