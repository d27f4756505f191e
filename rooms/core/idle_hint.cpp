// The hint when the child stops: after a while with nothing held and nothing moving, a hand
// points at the thing to touch next, unless a hint of the step already shows. Progress (a pick,
// an animation, the next step) takes it away again. In a mini-game the hand plays the move to
// make (a drag, a push of the stick, a tap) until the child acts.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "rooms/core/room_controller.h"

namespace tn {

namespace {

// How far inside the target's edge the fingertip rests.
constexpr float kFingertipIn = 0.05f;

// The box that the object's shown pictures cover; none when it draws nothing.
std::optional<Bounds> drawnBox(Object& root) {
    std::optional<Bounds> all;
    for (SpriteRenderer* sprite : root.getInChildren<SpriteRenderer>(false)) {
        const std::optional<Bounds> b = drawnBounds(*sprite);
        if (!b) continue;
        if (!all) {
            all = b;
            continue;
        }
        all->min = {std::min(all->min.x, b->min.x), std::min(all->min.y, b->min.y)};
        all->max = {std::max(all->max.x, b->max.x), std::max(all->max.y, b->max.y)};
    }
    return all;
}

// The box a hint points at: what the object draws, else its collider.
Bounds pointedBox(Object& target) {
    const std::optional<Bounds> box = drawnBox(target);
    return box ? *box : colliderBounds(&target).value_or(Bounds{});
}

// The bob of a hint hand: the animator of its picture.
Animator* bobOf(Object& hand) {
    const std::vector<Animator*> all = hand.getInChildren<Animator>(true);
    return all.empty() ? nullptr : all.front();
}

float easeInOut(float k) {
    return k * k * (3 - 2 * k);
}

}  // namespace

Vec3 fingertipOn(Object& target) {
    const Bounds b = pointedBox(target);
    return {b.center().x, b.max.y - kFingertipIn, 0};
}

void RoomController::idleHintStep() {
    if (popUps.open && inMiniGamePopUp()) {
        miniGameHintStep();
        return;
    }
    endStroke();
    const bool waiting = !selectedItem && !stop && !levelEnd.started;
    Object* target = waiting ? stepTarget() : nullptr;
    if (target != idleTarget_.get()) {
        idleTarget_ = target;
        idleSeconds_ = 0;
        show(idleHint, false);
    }
    if (!target) return;
    idleSeconds_ += engine().time.deltaTime;
    if (idleSeconds_ < kIdleHintSeconds || (idleHint && idleHint->activeSelf())) return;
    if (stepHintShows()) return;
    pointAt(*target);
}

Object* RoomController::stepTarget() const {
    if (popUps.open) {
        if (!inRepairPopUp()) return nullptr;  // a mini-game shows its own play
        if (!touchWaits_.empty()) return touchWaits_.front().part.get();
        return repairStepTarget();
    }
    for (const Ref<Object>* tool : {&mop, &brush, &sponge})
        if (*tool) return tool->get();
    if (popUps.repairReady && toRepairObject) return toRepairObject.get();
    if (placing.open && !objectsToPlace.empty()) {
        // The first thing that a place open now takes; none while every cupboard is shut (a
        // hint stands over each).
        for (const Ref<Object>& item : objectsToPlace)
            for (const Ref<Object>& area : areaToPlaceObjects)
                if (item && area && colliderBounds(area.get()) && accepts(*item, *area))
                    return item.get();
        return nullptr;
    }
    if (popUps.miniGameReady && miniGameObject) return miniGameObject.get();
    return nullptr;
}

bool RoomController::stepHintShows() const {
    for (const auto* hints : {&puddleIndicators, &dirtIndicators, &webIndicators,
                              &placingIndicators, &repairingIndicators})
        if (anyShown(*hints)) return true;
    for (const Ref<Object>* hint :
         {&soapBottleIndicator, &repairObjectIndicator, &miniGameObjectIndicator})
        if (*hint && (*hint)->activeInHierarchy()) return true;
    return roomHintShows();
}

// The hand's fingertip (its own position) touches the middle of the target's top edge from just
// inside it, the hand above it; where the hand would reach past the top of the view it points
// up from below. A cleaning tool stands tall with its working end low, and the tip of its
// handle reads as pointing at whatever stands behind it: the fingertip touches the middle of
// its picture instead.
void RoomController::pointAt(Object& target) {
    Object* hand = idleHint.get();
    if (!hand) return;
    const Bounds b = pointedBox(target);
    const bool tool = &target == mop.get() || &target == brush.get() || &target == sponge.get();
    const float fromAbove = tool ? b.center().y : b.max.y - kFingertipIn;
    const float fromBelow = tool ? b.center().y : b.min.y + kFingertipIn;
    hand->setEulerAngles({0, 0, 0});
    hand->setPosition({b.center().x, fromAbove, 0});
    hand->setActive(true);
    const Camera* camera = mainCamera(engine());
    const std::optional<Bounds> drawn = drawnBox(*hand);
    if (!camera || !drawn) return;
    const Bounds view = camera->view();
    if (drawn->max.y > view.max.y) {
        hand->setEulerAngles({0, 0, 180});
        hand->setPosition({b.center().x, fromBelow, 0});
    }
}

// The clock counts while the game waits for the child; once it is up the hand plays the
// game's stroke until the child acts.
void RoomController::miniGameHintStep() {
    if (idleTarget_) {
        idleTarget_.reset();
        idleSeconds_ = 0;
        show(idleHint, false);
    }
    if (!miniGameWaits()) {
        idleSeconds_ = 0;
        endStroke();
        return;
    }
    idleSeconds_ += engine().time.deltaTime;
    if (idleSeconds_ < kIdleHintSeconds) return;
    const std::optional<HandStroke> stroke = miniGameStroke();
    if (!stroke || !stroke->hand) {
        endStroke();
        return;
    }
    playStroke(*stroke);
}

// Down on `from` with the hand's own bob, drawn to `to` with the finger on the screen, a rest
// there, and again; a tap bobs on `from` only.
void RoomController::playStroke(const HandStroke& stroke) {
    if (stroke.hand != strokeHand_.get() || stroke.on != strokeOn_) {
        endStroke();
        strokeHand_ = stroke.hand;
        strokeOn_ = stroke.on;
    } else {
        strokeSeconds_ += engine().time.deltaTime;
    }
    Object& hand = *stroke.hand;
    const bool tap = stroke.from == stroke.to;
    const double t = std::fmod(strokeSeconds_, kStrokeSeconds);
    const bool pressed = !tap && t >= kStrokePressAt;
    if (pressed != strokePressed_) {
        strokePressed_ = pressed;
        if (Animator* bob = bobOf(hand)) {
            if (!pressed) bob->reset();
            bob->setEnabled(!pressed);
        }
    }
    const float k =
        pressed ? easeInOut(float(std::min(1.0, (t - kStrokePressAt) / kStrokeDrawSeconds))) : 0;
    hand.setEulerAngles({0, 0, 0});
    hand.setPosition(stroke.from + (stroke.to - stroke.from) * k);
    hand.setActive(true);
}

void RoomController::endStroke() {
    if (Object* hand = strokeHand_.get()) {
        hand->setActive(false);
        if (Animator* bob = bobOf(*hand)) {
            bob->reset();
            bob->setEnabled(true);
        }
    }
    strokeHand_.reset();
    strokeOn_ = nullptr;
    strokeSeconds_ = 0;
    strokePressed_ = false;
}

}  // namespace tn
