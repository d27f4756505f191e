/*
 * Starts the fader before reading its duration for the second wait; with no fader present that
 * wait is zero seconds and loading follows directly.
 */
#include "frontend/scene_change.h"

#include "frontend/loading_scene.h"
#include "shell/screen_fader.h"

namespace tn {

Routine fadeAndLoad(Engine& engine, int sceneNumber) {
    co_await wait(0.8);
    double fadeTime = 0;
    if (ScreenFader* fader = ScreenFader::instance.get()) {
        fader->sceneLoaded(1);
        fadeTime = fader->fadingSpeed;
    }
    co_await waitRealtime(fadeTime);
    LoadingScene::loadScene(engine, sceneNumber);
}

}  // namespace tn
