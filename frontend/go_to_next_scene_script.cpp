/*
 * Connects the button on its own object to a routine that fades out and loads sceneNumber. With no
 * button it logs the object's path, and goToNextScene can still be called by its registered name.
 */
#include "frontend/go_to_next_scene_script.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "frontend/loading_scene.h"
#include "frontend/scene_change.h"
#include "shell/screen_fader.h"

namespace tn {

void GoToNextSceneScript::describe(ClassBuilder<GoToNextSceneScript>& c) {
    c.field("sceneNumber", &GoToNextSceneScript::sceneNumber)
        .method("GoToNextScene", &GoToNextSceneScript::goToNextScene);
}
TN_REGISTER_BEHAVIOUR(GoToNextSceneScript);

void GoToNextSceneScript::start() {
    if (Button* button = object().get<Button>())
        button->addListener(ifAlive(this, &GoToNextSceneScript::goToNextScene));
    else
        Log::line("GoToNextSceneScript on " + object().path() + " has no button");
}

void GoToNextSceneScript::goToNextScene() {
    startRoutine(nextScene());
}

Routine GoToNextSceneScript::nextScene() {
    // Not a coroutine itself: sceneNumber is read at the tap, not in start.
    return fadeAndLoad(engine(), sceneNumber);
}

}  // namespace tn
