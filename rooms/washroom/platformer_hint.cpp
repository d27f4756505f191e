// The platformer's hint when the child stops: the hand pushes the stick the way to the next thing
// to reach, or taps the jump button where a leap from here gets there. A leap is tried out
// before it is shown: the germ's flight from where it stands, the way it looks, at the speed a
// tap on jump gives it, against everything solid and prickly in the level.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/on_screen_controls.h"
#include "rooms/washroom/washroom_script.h"

namespace tn {

namespace {

// A thing at most this far above the germ's feet is reached by walking (world units).
constexpr float kSameLevel = 0.5f;
// The flight tried out: in steps of the physics, for at most three seconds, until it falls
// out of the level.
constexpr int kFlightSteps = 150;
constexpr float kFellOut = -3.5f;
// Spots to leap from are tried this far apart along the floor the germ stands on, this many
// each way.
constexpr float kWalkStep = 0.1f;
constexpr int kWalkSteps = 45;
// The rim of the germ is tested a little inside its collider, at eight points.
constexpr float kRimIn = 0.9f;
constexpr int kRimPoints = 8;
constexpr float kUnderFeet = 0.05f;

float sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

bool WashroomScript::miniGameWaits() const {
    return platformer.germControlled && dirX_ == 0 && !leaping_ && standing();
}

std::optional<RoomController::HandStroke> WashroomScript::miniGameStroke() {
    if (!controlsHint || !germ) return std::nullopt;
    const HintKey key{germ->position(), mushrooms.size(), colliderBounds(door.get()).has_value(),
                      colliderBounds(powerMushroom.get()).has_value(), platformer.facesRight};
    if (!hintPlan_ || hintPlan_->key != key) hintPlan_ = HintPlan{key, planMove()};
    const std::optional<HintMove>& move = hintPlan_->move;
    if (!move) return std::nullopt;
    using Kind = HintMove::Kind;
    for (const Ref<Object>& control : controlButtons) {
        if (!control) continue;
        const Vec3 at = control->position();
        if (move->kind == Kind::Jump && control->get<VirtualButton>())
            return HandStroke{controlsHint.get(), control.get(), at, at};
        const auto* stick = control->get<Joystick>();
        if (!stick || move->kind == Kind::Jump) continue;
        const Vec3 side = at + Vec3{move->way * stick->radius * kWorldPerCanvasUnit, 0, 0};
        if (move->kind == Kind::Turn)
            return HandStroke{controlsHint.get(), control.get(), side, side};
        return HandStroke{controlsHint.get(), move->toward, at, side};
    }
    return std::nullopt;
}

// The cheapest of the things left to reach: walked to when it is on this level or below, else
// leapt to from the nearest spot of this floor that a leap reaches it from. When none can be
// reached from here, a walk towards the nearest.
std::optional<WashroomScript::HintMove> WashroomScript::planMove() const {
    const std::optional<Bounds> body = colliderBounds(germ.get());
    if (!body) return std::nullopt;
    const Vec2 centre = body->center();
    std::vector<Object*> goals;
    if (colliderBounds(door.get())) {
        goals.push_back(door.get());
    } else {
        if (colliderBounds(powerMushroom.get())) goals.push_back(powerMushroom.get());
        for (const Ref<Object>& m : mushrooms)
            if (m && m->activeInHierarchy()) goals.push_back(m.get());
    }
    std::optional<HintMove> best, nearest;
    float bestCost = 0, nearestCost = 0;
    const float facing = platformer.facesRight ? 1.0f : -1.0f;
    for (Object* goal : goals) {
        const std::optional<Bounds> g = colliderBounds(goal);
        if (!g) continue;
        const float dx = g->center().x - centre.x;
        const float walkCost = std::fabs(dx) + 3 * std::fabs(g->min.y - body->min.y);
        if (!nearest || walkCost < nearestCost) {
            nearest = HintMove{HintMove::Kind::Walk, sign(dx), goal};
            nearestCost = walkCost;
        }
        std::optional<HintMove> move;
        float cost = std::fabs(dx);
        if (g->min.y <= body->min.y + kSameLevel) {
            move = HintMove{HintMove::Kind::Walk, sign(dx), goal};
        } else if (const std::optional<float> spot = takeOffFor(*g, *body)) {
            const float way = sign(g->center().x - *spot);
            cost = std::fabs(*spot - centre.x);
            if (cost >= kWalkStep / 2)
                move = HintMove{HintMove::Kind::Walk, sign(*spot - centre.x), goal};
            else  // here: a leap, or a turn first
                move = HintMove{way == facing ? HintMove::Kind::Jump : HintMove::Kind::Turn, way,
                                goal};
        }
        if (move && (!best || cost < bestCost)) {
            best = move;
            bestCost = cost;
        }
    }
    return best ? best : nearest;
}

// The spot of the floor under the germ nearest to it that a leap towards `goal` reaches it
// from, walking no further than a wall, a prickly thing or the floor's end.
std::optional<float> WashroomScript::takeOffFor(const Bounds& goal, const Bounds& body) const {
    const Vec2 centre = body.center();
    const float r = body.size().x / 2;
    bool open[2] = {true, true};
    for (int k = 0; k <= kWalkSteps; ++k) {
        for (int side = 0; side < 2; ++side) {
            if (!open[side] || (k == 0 && side == 1)) continue;
            const float way = side == 0 ? 1.0f : -1.0f;
            const Vec2 at{centre.x + way * float(k) * kWalkStep, centre.y};
            const Bounds there{at - Vec2{r, r}, at + Vec2{r, r}};
            if (!solidAt({at.x, body.min.y - kUnderFeet}) || bumps(at, r, false) ||
                pricklyIn(there)) {
                open[side] = false;
                continue;
            }
            if (leapReaches(at, r, sign(goal.center().x - at.x), goal)) return at.x;
        }
    }
    return std::nullopt;
}

// The germ's flight from `from` the way `way`: it reaches `goal` when it meets it, or lands on
// something at the goal's height; a bump, a prickly thing or a fall out of the level ends it.
bool WashroomScript::leapReaches(Vec2 from, float r, float way, const Bounds& goal) const {
    const RigidBody2D* body = germ ? germ->get<RigidBody2D>() : nullptr;
    const float gravity = PhysicsSystem::kGravity * (body ? body->gravityScale() : 1);
    constexpr float dt = PhysicsSystem::kStep;
    Vec2 p = from;
    Vec2 v{way * moveSpeed, jumpForce};
    for (int i = 0; i < kFlightSteps && p.y > kFellOut; ++i) {
        v.y += gravity * dt;
        p = p + v * dt;
        const Bounds me{p - Vec2{r, r}, p + Vec2{r, r}};
        if (me.intersects(goal)) return true;
        if (pricklyIn(me)) return false;
        if (bumps(p, r, false)) return false;
        if (bumps(p, r, true)) return v.y < 0 && p.y - r >= goal.min.y - kSameLevel;
    }
    return false;
}

bool WashroomScript::solidAt(Vec2 p) const {
    for (const Collider2D* c : engine().system<PhysicsSystem>().overlapPoint(p))
        if (!c->isTrigger() && &c->object() != germ.get()) return true;
    return false;
}

bool WashroomScript::bumps(Vec2 centre, float r, bool underFeet) const {
    for (int k = 0; k < kRimPoints; ++k) {
        const float a = float(k) * 2 * float(M_PI) / kRimPoints;
        const Vec2 rim{std::cos(a), std::sin(a)};
        if ((rim.y < -0.5f) == underFeet && solidAt(centre + rim * (r * kRimIn))) return true;
    }
    return false;
}

bool WashroomScript::pricklyIn(const Bounds& box) const {
    return std::any_of(obstacles.begin(), obstacles.end(), [&](const Ref<Object>& o) {
        const std::optional<Bounds> b = colliderBounds(o.get());
        return b && b->intersects(box);
    });
}

}  // namespace tn
