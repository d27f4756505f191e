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

private:
    TweenId id_ = 0;
};

}  // namespace tn
