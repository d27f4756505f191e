#pragma once
#include <memory>
#include <string>
#include <vector>

// A recorded animation: keyframed values of an object's transform and opacity, and events that
// call a method of the object's behaviours at given times. Shared between animators, never
// changed once built.
namespace tn {

enum class AnimatedProperty { PositionX, PositionY, RotationZ, ScaleX, ScaleY, Opacity };

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    float value = 0;
};

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // by time

    // Linear between keys, held before the first and after the last. No keys: 0.
    float sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    int arg = 0;
};

struct AnimationClip {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace tn
