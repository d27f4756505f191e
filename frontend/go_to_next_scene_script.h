#pragma once
#include "engine/core/registry.h"

namespace tn {

// On a button that leads to another scene: a tap waits a moment, fades the screen out and
// goes through the loading screen to scene `sceneNumber`.
class GoToNextSceneScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(GoToNextSceneScript)
public:
    int sceneNumber = 0;

    void start() override;

    // Starts the way to the next scene; each call starts one more.
    void goToNextScene();

private:
    Routine nextScene();
};

}  // namespace tn
