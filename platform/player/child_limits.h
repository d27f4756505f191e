#pragma once
// What a child of about four can do with one finger, in one place: every player built on `Child`
// plays within these.
namespace tn::player {

// How far from where it meant to touch a finger lands, at most (world units).
constexpr float kAimError = 0.4f;
// A child aims at the middle of a picture: at most this fraction of its half size off centre.
constexpr float kAimSpread = 0.3f;
// How long after a thing appears (or moves) the child acts on it (seconds).
constexpr double kReaction = 0.6;
// How fast a held finger moves across the screen (world units a second).
constexpr float kDragSpeed = 3.0f;
// How fast a lifted finger goes over to the next touch (world units a second).
constexpr float kReachSpeed = 8.0f;
// How often a drag is given up on the way (the finger lifts somewhere along it), and where.
constexpr double kGiveUpChance = 0.12;
constexpr float kGiveUpFrom = 0.3f, kGiveUpTo = 0.8f;
// With no hint on screen, the child taps about at random this long before going on, one tap
// every so often.
constexpr double kWanderSeconds = 3.0;
constexpr double kWanderTapEvery = 0.7;
// How long the child scrubs over one stain before it looks again.
constexpr double kScrubSeconds = 3.0;
// A step not done in this long counts as one the child could not do.
constexpr double kStepLimit = 120.0;

}  // namespace tn::player
