#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

namespace tn {

// Plays one of its named states (each an animation clip) on its object. The default state (the
// first one added unless set) plays from the start; the render system ticks live animators once
// per frame with scaled time. Switching the animator off leaves the object where it is.
class Animator : public ComponentOf<Animator> {
public:
    static constexpr const char* kTypeName = "Animator";

    void addState(std::string name, AnimationClipRef clip);
    void setDefaultState(const std::string& name);
    const std::string& defaultState() const { return default_; }
    bool hasState(const std::string& name) const { return findState(name) != nullptr; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isLive() const override { return enabled_ && Component::isLive(); }
    // How fast its states play: 1 as made, 0.5 at half the pace.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Starts a state from its beginning. An unknown name is logged and changes nothing.
    void play(const std::string& state);
    // Back to the default state at time 0.
    void reset();
    // The state playing (the default one before anything else played).
    const std::string& state() const { return current_; }
    float stateTime() const { return time_; }

    // Advances the state by `dt` seconds: fires the events passed, then poses the object.
    void tick(float dt);

protected:
    void onAttach() override;

private:
    struct State {
        std::string name;
        AnimationClipRef clip;
    };
    const State* findState(const std::string& name) const;
    // Fires the events with from <= time < to (time <= to when `toIncluded`). Returns false
    // when an event destroyed the animator or switched its state.
    bool fireEvents(const AnimationClip& clip, float from, float to, bool toIncluded);
    void pose(const AnimationClip& clip, float time);

    std::vector<State> states_;
    std::string default_;
    std::string current_;
    float time_ = 0;
    bool enabled_ = true;
    float speed_ = 1;
    uint64_t playCount_ = 0;  // bumped by play() and reset()
};

}  // namespace tn
