#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

// Building blocks of the tween kinds (used by the tween makers, not by game code).
namespace tn::tween_detail {

// Exact at both ends: mix(a, b, 0) == a and mix(a, b, 1) == b.
template <class T>
T mix(T a, T b, float t) {
    return a * (1 - t) + b * t;
}
inline Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

template <class T>
struct Span {
    T from{}, to{};
};

// A track over a target held by handle: `start(target)` returns the state read when the tween
// starts, `set(target, state, eased)` moves the target.
template <class Target, class Start, class Set>
class FnTrack final : public TweenTrack {
public:
    using State = std::invoke_result_t<Start&, Target&>;
    FnTrack(Target& target, Start start, Set set)
        : target_(&target), start_(std::move(start)), set_(std::move(set)) {}

    bool begin() override {
        Target* t = target_.get();
        if (t) state_ = start_(*t);
        return t != nullptr;
    }
    bool apply(float eased) override {
        Target* t = target_.get();
        if (t) set_(*t, state_, eased);
        return t != nullptr;
    }

private:
    Ref<Target> target_;
    Start start_;
    Set set_;
    State state_{};
};

template <class Target, class Start, class Set>
std::unique_ptr<TweenTrack> track(Target& target, Start start, Set set) {
    return std::make_unique<FnTrack<Target, Start, Set>>(target, std::move(start), std::move(set));
}

// From the property's value at the start to `to`, through a getter and a setter
// (member function pointers or callables).
template <class Target, class T, class Get, class Put>
std::unique_ptr<TweenTrack> property(Target& target, T to, Get get, Put put) {
    return track(
        target,
        [to, get](Target& x) {
            return Span<T>{std::invoke(get, x), to};
        },
        [put](Target& x, const Span<T>& s, float e) { std::invoke(put, x, mix(s.from, s.to, e)); });
}

// Hands the track to the tween system, owned by `owner`.
Tween start(Object& owner, std::unique_ptr<TweenTrack> t, float seconds);

}  // namespace tn::tween_detail
