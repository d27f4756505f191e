#pragma once
#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace tn {

// The showcase picture's little play: the sponge glides from its spot to the stain, scrubs it
// away in a few strokes, sparkles and glides back; the stain comes back and it starts again.
class ShowcaseScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(ShowcaseScript)
public:
    Ref<Object> sponge;
    Ref<SpriteRenderer> stain;
    Ref<ParticleSystem> sparkles;
    ClipRef tapClip;
    float glideTime = 0.8f;   // seconds from the sponge's spot to the stain, and back
    float strokeTime = 0.3f;  // seconds of one scrubbing stroke
    int strokes = 4;
    float strokeWidth = 0.35f;  // world units either side of the stain's centre
    float scrubLift = 0.3f;     // world units above the stain's centre, so the dirt shows

    void start() override;

    // The button: a tap sound and a burst of sparkles.
    void celebrate();

private:
    Routine play();
    // Where the sponge works, `side` world units right of the middle of the stroke.
    Vec3 scrubSpot(float side) const;

    Vec3 home_;
};

}  // namespace tn
