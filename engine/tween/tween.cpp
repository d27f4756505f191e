/*
 * Makes the object and value tweens and forwards the handle's calls to the engine's TweenSystem. A
 * maker wraps its target in a track, and start() hands that track to the system and returns a
 * handle holding just the id. Later calls look the tween up again by that id, so a handle may
 * outlive its tween.
 */
#include "engine/tween/tween.h"

#include "engine/core/engine.h"
#include "engine/tween/track.h"

namespace tn {

using namespace tween_detail;

namespace {

TweenSystem& tweens() {
    return Engine::current().system<TweenSystem>();
}

// Difference from `from` to `to` in (-180, 180].
float shortestTurn(float from, float to) {
    float d = normalizeDegrees(to - from);
    // A normalized 270 becomes -90, while exactly 180 stays a positive half turn.
    return d > 180 ? d - 360 : d;
}

}  // namespace

Tween tween_detail::start(Object& owner, std::unique_ptr<TweenTrack> t, float seconds) {
    return Tween(tweens().add(owner, std::move(t), seconds));
}

Tween Tween::move(Object& o, Vec3 to, float seconds) {
    return start(o, property(o, to, &Object::position, &Object::setPosition), seconds);
}

Tween Tween::moveLocal(Object& o, Vec3 to, float seconds) {
    return start(o, property(o, to, &Object::localPosition, &Object::setLocalPosition), seconds);
}

Tween Tween::rotateTo(Object& o, float zDegrees, float seconds) {
    auto begin = [zDegrees](Object& x) {
        Vec3 e = x.eulerAngles();
        // The end is an offset from the start angle, so it may leave the usual range: from 350 to
        // 10 the tween runs to 370. Mixing straight to 10 would turn the long way back.
        return Span<Vec3>{e, {e.x, e.y, e.z + shortestTurn(e.z, zDegrees)}};
    };
    auto set = [](Object& x, const Span<Vec3>& s, float t) {
        x.setEulerAngles({s.from.x, s.from.y, mix(s.from.z, s.to.z, t)});
    };
    return start(o, track(o, begin, set), seconds);
}

Tween Tween::rotateBy(Object& o, float dzDegrees, float seconds) {
    auto begin = [](Object& x) { return x.rotation(); };
    auto set = [dzDegrees](Object& x, const Quat& from, float t) {
        // The partial turn is applied to the starting rotation, not to the current one, so steps
        // do not add up errors. Scaling the angle instead of blending two rotations also lets
        // turns of 360 degrees or more run in full.
        x.setRotation(Quat::axisAngle({0, 0, 1}, dzDegrees * t) * from);
    };
    return start(o, track(o, begin, set), seconds);
}

Tween Tween::scale(Object& o, Vec3 to, float seconds) {
    return start(o, property(o, to, &Object::localScale, &Object::setLocalScale), seconds);
}

Tween Tween::value(Object& owner, float from, float to, float seconds,
                   std::function<void(float)> set) {
    // Nothing is read from the owner; it is the track's target so that the tween stops when it is
    // gone.
    auto begin = [from, to](Object&) { return Span<float>{from, to}; };
    auto put = [set = std::move(set)](Object&, const Span<float>& s, float t) {
        // An empty function is skipped, but the tween still runs its time and completes.
        if (set) set(mix(s.from, s.to, t));
    };
    return start(owner, track(owner, begin, std::move(put)), seconds);
}

void Tween::cancel(TweenId id) {
    tweens().cancel(id);
}
void Tween::kill(const Object& owner) {
    tweens().kill(owner);
}
bool Tween::isTweening(const Object& owner) {
    return tweens().isTweening(owner);
}
size_t Tween::count() {
    return tweens().count();
}
bool Tween::running() const {
    return tweens().running(id_);
}

bool Tween::Awaiter::await_ready() const {
    // A default handle has id 0, which the system does not give out, so awaiting it does not
    // suspend either.
    return !tweens().running(id);
}

bool Tween::Awaiter::await_suspend(Routine::Handle routine) const {
    auto& promise = routine.promise();
    TweenSettings* s = tweens().settings(id);
    // A routine the engine does not run could never be resumed: it goes on.
    if (!s || promise.id == 0) return false;
    // The system resumes this routine after the tween's onComplete, or stops it if the tween dies.
    // Both go by the stored id, not by the coroutine handle.
    s->waiter = promise.id;
    promise.wait = Routine::Wait::Resumed;
    return true;
}

Tween& Tween::ease(Ease curve) {
    // The settings live inside a vector that can reallocate when tweens are added, so the pointer
    // is looked up for each call and not kept. The curve is read at every step, so a change during
    // the run shows on the next one.
    if (auto* s = tweens().settings(id_)) s->ease = curve;
    return *this;
}

Tween& Tween::delay(float seconds) {
    // The comparison also turns NaN into no delay.
    if (auto* s = tweens().settings(id_)) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> done) {
    if (auto* s = tweens().settings(id_)) s->onComplete = std::move(done);
    return *this;
}

Tween& Tween::realtime() {
    if (auto* s = tweens().settings(id_)) s->realtime = true;
    return *this;
}

}  // namespace tn
