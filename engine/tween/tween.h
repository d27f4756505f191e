#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"

namespace tn {

class SpriteRenderer;
class Image;

// A running tween, made by one of the makers below and tuned in the same statement:
//   Tween::move(hammer, door.position(), 0.1f).onComplete([this] { swing(); });
// Start values are read when the tween starts running (after its delay), so a tween started
// from a completion callback carries on from where the previous one ended. Easing is out quad
// unless told. A duration of zero or less (or a missing target) applies the end value at once.
// Tuning or cancelling a tween that has ended does nothing.
//
// Inside a routine a tween can be awaited, so that a chain reads top to bottom:
//   co_await Tween::move(hammer, door.position(), 0.1f);
//   co_await Tween::rotateBy(hammer, 60, 0.3f);
// The routine goes on at the moment the tween's completion callback would run (the frame it
// ends, after every tween has moved). If the tween dies instead (its target destroyed, killed,
// cancelled, the scene changed) the routine ends there, as a callback chain would stop; and a
// routine that ends with its owner behaviour is never resumed. One routine awaits a tween; a
// tween that has already ended goes on at once.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    // Position in world space, or in the parent's space.
    static Tween move(Object& o, Vec3 to, float seconds);
    static Tween moveLocal(Object& o, Vec3 to, float seconds);
    // The world z angle to `zDegrees`, the short way round; x and y angles stay.
    static Tween rotateTo(Object& o, float zDegrees, float seconds);
    // Turns by `dzDegrees` about the world z axis, from the rotation at the start.
    static Tween rotateBy(Object& o, float dzDegrees, float seconds);
    // Local scale.
    static Tween scale(Object& o, Vec3 to, float seconds);
    // Colour of one sprite; opacity of one sprite, or of every sprite of an object and its
    // children (hidden ones too) from each one's own opacity.
    static Tween spriteColor(SpriteRenderer& sprite, Color to, float seconds);
    static Tween spriteFade(SpriteRenderer& sprite, float alpha, float seconds);
    static Tween spriteFade(Object& root, float alpha, float seconds);
    static Tween imageColor(Image& image, Color to, float seconds);
    static Tween imageFill(Image& image, float to, float seconds);
    // Calls `set` with values from `from` to `to`; lives as long as `owner`.
    static Tween value(Object& owner, float from, float to, float seconds,
                       std::function<void(float)> set);

    static void cancel(TweenId id);
    static void kill(const Object& owner);  // every tween owned by the object
    static bool isTweening(const Object& owner);
    static size_t count();

    Tween& ease(Ease curve);
    Tween& delay(float seconds);  // only before the tween starts; negative counts as none
    Tween& onComplete(std::function<void()> done);
    Tween& realtime();
    void cancel() const { cancel(id_); }
    bool running() const;
    TweenId id() const { return id_; }

    struct Awaiter {
        TweenId id;
        bool await_ready() const;
        bool await_suspend(Routine::Handle routine) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {id_}; }

private:
    TweenId id_ = 0;
};

}  // namespace tn
