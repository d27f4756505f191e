/*
 * Carries the game from one scene to the next behind a timed progress bar. loadScene leaves the
 * wanted number in GameState and opens the loading scene; start resets the bar, update advances it
 * frame by frame, and once it is full asks for the scene. The number has to be stored before the
 * loading scene runs, because fill and goToNextScene both read it back from there.
 */
#include "frontend/loading_scene.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/game_state.h"
#include "shell/scene_catalogue.h"
#include "shell/screen_fader.h"

namespace tn {

void LoadingScene::describe(ClassBuilder<LoadingScene>& c) {
    c.field("LoadingBar", &LoadingScene::loadingBar)
        .field("LoadingTime", &LoadingScene::loadingTime)
        .field("barFilled", &LoadingScene::barFilled)
        .field("percentageText", &LoadingScene::percentageText)
        .field("adsText", &LoadingScene::adsText)
        .field("interstitialLoaded", &LoadingScene::interstitialLoaded)
        .method("goToNextScene", &LoadingScene::goToNextScene);
}
TN_REGISTER_BEHAVIOUR(LoadingScene);

void LoadingScene::loadScene(Engine& engine, int sceneNumber) {
    engine.system<GameState>().sceneNumber = sceneNumber;
    engine.loadScene(std::string(kLoadingSceneName));
}

void LoadingScene::start() {
    if (loadingBar) loadingBar->setFillAmount(0);
    barFilled = false;
    // Replaces any value the field held before; at 0.6 per second a full bar takes about 1.7
    // seconds.
    loadingTime = 0.6f;
    GameFlags& flags = engine().system<GameState>().flags;
    // Read before the flag is cleared below, so one request shows the notice on one visit.
    if (adsText) adsText->setActive(flags.showAds);
    flags.showAds = false;
    interstitialLoaded = false;
}

void LoadingScene::update() {
    if (!loadingBar) return;
    float f = loadingBar->fillAmount();
    if (f < 1) {
        fill(f + loadingTime * static_cast<float>(engine().time.deltaTime));
    } else if (!barFilled) {
        // Reached on the update after the one that filled the bar; the flag keeps later frames
        // from requesting the scene again.
        barFilled = true;
        if (ScreenFader* fader = ScreenFader::instance.get()) fader->fadingDirection = 1;
        goToNextScene();
    }
    showPercentage();
}

void LoadingScene::fill(float amount) {
    loadingBar->setFillAmount(amount);
    // Rooms that the catalogue marks pass a marker at 20 %, once per visit.
    const RoomEntry* room = roomOfScene(engine().system<GameState>().sceneNumber);
    const bool interstitialScene = room && room->interstitialPoint;
    // Compared with >= because a frame's step can jump from 19 to 21 %.
    if (loadingBar->fillAmount() * 100 >= 20 && !interstitialLoaded && interstitialScene) {
        Log::line("interstitial point");
        interstitialLoaded = true;
    }
}

// Relies on update having checked loadingBar. Rounds to the nearest whole number, so 0.456 reads
// 46%.
void LoadingScene::showPercentage() {
    if (!percentageText) return;
    long percent = std::lround(loadingBar->fillAmount() * 100);
    percentageText->setText("Loading: " + std::to_string(percent) + "%");
}

void LoadingScene::goToNextScene() {
    Log::line(".....................Loading The Desired Scene.....................");
    const int scene = engine().system<GameState>().sceneNumber;
    if (auto name = sceneName(scene)) {
        engine().loadScene(std::string(*name));
    } else {
        Log::line("no scene has the number " + std::to_string(scene));
    }
}

}  // namespace tn
