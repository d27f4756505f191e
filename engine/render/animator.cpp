/*
 * Plays named clips on an object. Each tick finds the current state's clip, fires the events in
 * the stretch of time it covers, and only then stores the new time and poses the object. An event
 * handler may switch states or destroy the animator; fireEvents reports this, and tick then stops
 * without touching anything more.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace tn {
namespace {

// Laps of a looping clip whose events one tick fires at most (a clip far shorter than a frame).
constexpr double kMaxLapsPerTick = 1000;

}  // namespace

// The first state added becomes the default, and the current one too if none is set.
void Animator::addState(std::string name, AnimationClipRef clip) {
    if (default_.empty()) {
        default_ = name;
        if (current_.empty()) current_ = name;
    }
    states_.push_back({std::move(name), std::move(clip)});
}

void Animator::setDefaultState(const std::string& name) {
    if (!findState(name)) {
        Log::line("animator " + object().path() + ": no state " + name + " to be the default");
        return;
    }
    if (playCount_ == 0 && time_ == 0) current_ = name;  // not started yet
    default_ = name;
}

// The first match wins when names repeat. The pointer leads into states_, so do not hold it across
// a change to them.
const Animator::State* Animator::findState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::play(const std::string& state) {
    if (!findState(state)) {
        Log::line("animator " + object().path() + ": no state " + state);
        return;
    }
    current_ = state;
    time_ = 0;
    // Counts restarts of the same state too, which is how fireEvents notices them.
    playCount_++;
}

void Animator::reset() {
    current_ = default_;
    time_ = 0;
    playCount_++;
}

void Animator::tick(float dt) {
    const State* s = findState(current_);
    if (!s || !s->clip) return;
    AnimationClipRef keep = s->clip;  // an event may replace the states
    const AnimationClip& clip = *keep;
    // With no length there is nothing to wrap or divide by: the clip holds its first pose and
    // fires no events.
    if (clip.duration <= 0) {
        pose(clip, 0);
        return;
    }
    float from = time_;
    // A negative speed holds the time still rather than playing backwards.
    float to = time_ + std::max(dt * speed_, 0.0f);
    if (clip.loop) {
        // The time wraps in one step: subtracting lap after lap never ends once the duration
        // is too small to change the time. Each lap passed fires its events, up to a bound.
        if (to >= clip.duration) {
            // With duration 1, time 0.75 and a step of 1.5, to is 2.25: this fires 0.75 to 1, the
            // loop fires one full lap, and the last call covers 0 to 0.25.
            if (!fireEvents(clip, from, clip.duration, true)) return;
            float rest = std::fmod(to, clip.duration);
            double laps = std::round((double(to) - rest) / clip.duration);
            for (double lap = 1; lap < std::min(laps, kMaxLapsPerTick); ++lap)
                if (!fireEvents(clip, 0, clip.duration, true)) return;
            from = 0;
            to = rest;
        }
        if (!fireEvents(clip, from, to, false)) return;
    } else {
        to = std::min(to, clip.duration);
        // The end is included only on the tick that reaches it, so an event there fires once while
        // later ticks hold the last pose.
        if (!fireEvents(clip, from, to, to >= clip.duration && from < clip.duration)) return;
    }
    // Stored after the events, so a handler that calls play keeps its time of 0.
    time_ = to;
    pose(clip, time_);
}

// The range leaves out its end unless told otherwise: an event at 0.5 is skipped by a tick from
// 0.25 to 0.5 and fired by the next. Events fire in list order, not sorted by time.
bool Animator::fireEvents(const AnimationClip& clip, float from, float to, bool toIncluded) {
    Ref<Animator> self(this);
    uint64_t playing = playCount_;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEvent& e = clip.events[i];
        if (e.time < from || e.time > to || (e.time == to && !toIncluded)) continue;
        if (!invokeMethod(object(), "", e.method, e.arg))
            Log::line("animator " + object().path() + ": event of " + current_ +
                      " calls missing method " + e.method);
        // self is tested first, since playCount_ cannot be read once the animator is gone.
        if (!self || playCount_ != playing) return false;
    }
    return true;
}

void Animator::pose(const AnimationClip& clip, float time) {
    Object& o = object();
    // Starting from the present values keeps the axes that no track drives.
    Vec3 position = o.localPosition();
    Vec3 scale = o.localScale();
    Vec3 euler = o.localEulerAngles();
    bool moved = false, scaled = false, turned = false;
    for (auto& track : clip.tracks) {
        float v = track.sample(time);
        switch (track.property) {
            case AnimatedProperty::PositionX:
                position.x = v, moved = true;
                break;
            case AnimatedProperty::PositionY:
                position.y = v, moved = true;
                break;
            case AnimatedProperty::ScaleX:
                scale.x = v, scaled = true;
                break;
            case AnimatedProperty::ScaleY:
                scale.y = v, scaled = true;
                break;
            case AnimatedProperty::RotationZ:
                euler.z = v, turned = true;
                break;
            case AnimatedProperty::Opacity:
                for (SpriteRenderer* r : o.getInChildren<SpriteRenderer>(true)) {
                    Color c = r->color();
                    c.a = v;
                    r->setColor(c);
                }
                break;
        }
    }
    // Parts without a track are not written, which leaves them to other code.
    if (moved) o.setLocalPosition(position);
    if (scaled) o.setLocalScale(scale);
    if (turned) o.setLocalEulerAngles(euler);
}

void Animator::onAttach() {
    if (Engine::exists()) Engine::current().system<RenderSystem>().add(*this);
}

}  // namespace tn
