#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_controls.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace tn {
namespace {

// Calls f(object, outermostCanvas) for the active objects inside a canvas, depth first in child
// order (drawing order); `outermostCanvas`: the object carries a canvas no other canvas holds.
template <class F>
void eachUiObject(Object& o, bool inCanvas, F& f) {
    if (!o.activeSelf()) return;
    bool canvas = o.get<Canvas>() != nullptr;
    // A canvas nested in another is visited as ordinary content, so beforeUpdate doesn't move it
    // on its own.
    if (canvas || inCanvas) f(o, canvas && !inCanvas);
    for (size_t i = 0; i < o.childCount(); ++i) eachUiObject(*o.child(i), inCanvas || canvas, f);
}

template <class F>
void eachUiObject(F f) {
    for (Object* root : Engine::current().roots()) eachUiObject(*root, false, f);
}

// The button that a press on this image belongs to: on its object or the nearest parent.
Button* buttonOf(const Image* hit) {
    for (Object* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        if (Button* b = o->get<Button>()) return b;
    return nullptr;
}

Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

UiItem itemFor(const Bounds& r) {
    UiItem item;
    item.rect = {r.min.x, r.min.y, r.size().x, r.size().y};
    return item;
}

}  // namespace

UiSystem::UiSystem() {
    Engine::current().system<RenderSystem>().setUiPass(
        [this](std::vector<UiItem>& out) { listDrawItems(out); });
}

void UiSystem::beforeUpdate() {
    // The canvas stays over the view.
    if (Camera* cam = Camera::main()) {
        // Done before any hit test, because rectangles are worked out from world positions that
        // move with the canvas.
        Vec2 c = cam->object().position().xy();
        eachUiObject([&](Object& o, bool outermostCanvas) {
            if (outermostCanvas) o.setPosition({c.x, c.y, o.position().z});
        });
    }

    updateOnScreenControls();

    Input& in = Engine::current().system<Input>();
    Vec2 at = in.pointerPosition();
    // Both edges in one frame: a tap within the frame, or (still held) a lift and a new press.
    if (in.pointerUp() && in.pointerHeld()) release(at);
    // A tap inside one frame (down and up, not held) skips the line above and runs press, then
    // release; a lift and new press (still held) runs release, then press.
    if (in.pointerDown()) press(at);
    if (in.pointerUp() && !in.pointerHeld()) release(at);
    if (in.pointerHeld() && !in.pointerDown()) world_.drag();
}

void UiSystem::press(Vec2 screen) {
    pressed_.reset();
    if (Image* hit = hitTest(screenToCanvas(screen))) {
        Button* b = buttonOf(hit);
        if (b && b->isLive()) {
            pressed_ = b;
            pressedAwake_ = b->interactable();
        }
        return;  // the UI took the press
    }
    if (Camera* cam = Camera::main()) world_.press(cam->screenToWorld(screen).xy());
}

void UiSystem::release(Vec2 screen) {
    Button* pressed = pressed_.get();
    pressed_.reset();
    // A click needs the button awake at the press and at the lift; a dimmed one answers a tap
    // that began and ended while it was dimmed.
    if (pressed && pressed->isLive() && pressed->interactable() == pressedAwake_ &&
        buttonOf(hitTest(screenToCanvas(screen))) == pressed) {
        if (pressedAwake_)
            pressed->invokeClick();
        else
            pressed->invokeDisabledClick();
    }
    world_.release();
}

void UiSystem::endFrame() {
    // click only sends the finger down; the lift is sent here, at the same point.
    if (clickLift_) Engine::current().system<Input>().setFinger(0, Phase::Up, *clickLift_);
    clickLift_.reset();
}

void UiSystem::sceneUnloading() {
    // Drops the press without a click or pointer-up, so nothing from the old scene is called
    // later.
    pressed_.reset();
    world_.forget();
}

bool UiSystem::click(Object& element) {
    auto* rect = element.get<UiRect>();
    if (!rect) return false;
    Vec2 screen = canvasToScreen(rect->rectInCanvas().center());
    Engine::current().system<Input>().setFinger(0, Phase::Down, screen);
    clickLift_ = screen;
    return true;
}

Image* UiSystem::hitTest(Vec2 canvasPoint) const {
    Image* top = nullptr;
    eachUiObject([&](Object& o, bool) {
        auto* rect = o.get<UiRect>();
        if (!rect || !rect->rectInCanvas().contains(canvasPoint)) return;
        // Later matches overwrite earlier ones, so the last one drawn wins.
        for (Image* img : o.getAll<Image>())
            if (img->isLive() && img->raycastTarget()) top = img;
    });
    return top;
}

void UiSystem::listDrawItems(std::vector<UiItem>& out) const {
    eachUiObject([&](Object& o, bool) {
        auto* rect = o.get<UiRect>();
        if (!rect) return;
        Bounds r = rect->rectInCanvas();
        auto* button = o.get<Button>();
        // Only a button on this same object tints, unlike buttonOf, which also looks up the
        // parents; texts below keep their own colour.
        Color tint = button && !button->interactable() ? button->disabledTint() : Color{};
        for (const auto& c : o.components()) {
            if (!c->isLive()) continue;
            if (auto* img = dynamic_cast<const Image*>(c.get())) {
                UiItem item = itemFor(r);
                item.sprite = img->sprite();
                item.color = img->color() * tint;
                item.fillAmount = img->fillAmount();
                out.push_back(std::move(item));
            } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                UiItem item = itemFor(r);
                item.kind = UiKind::Text;
                item.text = text->text();
                item.fontSize = text->fontSize();
                item.color = text->color();
                item.alignment = text->alignment();
                out.push_back(std::move(item));
            }
        }
    });
}

}  // namespace tn
