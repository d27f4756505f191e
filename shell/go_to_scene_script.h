#pragma once
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/particle_system.h"

namespace tn {

// A celebration the content triggers (a button, an animation event): a random sound and a
// random particle burst at once, and a random cheer half a second later.
class GoToSceneScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(GoToSceneScript)
public:
    std::vector<ClipRef> audioClipList;
    std::vector<ClipRef> cheerUpSounds;
    std::vector<Ref<ParticleSystem>> effectPS;
    std::vector<Ref<ParticleSystem>> effectPS1;

    // Celebrates with a burst of `effectPS`.
    void playSound();
    // Celebrates with a burst of `effectPS1`.
    void playSound1();
    // One of `cheerUpSounds` at random.
    void cheerSound();

private:
    void celebrate(const std::vector<Ref<ParticleSystem>>& bursts, std::string_view listName);
    Routine cheerLater();
};

}  // namespace tn
