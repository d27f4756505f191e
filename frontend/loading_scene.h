#pragma once
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tn {

// The loading screen between any two scenes: its bar fills for a fixed time while a percentage
// is shown, then the scene numbered `SceneNumber` (kept in the game state) is loaded. Every scene
// change goes through `LoadScene`.
class LoadingScene : public Behaviour {
    TN_BEHAVIOUR_CLASS(LoadingScene)
public:
    Ref<Image> loadingBar;     // its fill amount is the progress
    float loadingTime = 0.6f;  // fill per second; always 0.6 once the screen starts
    bool barFilled = false;    // the bar is full and the wanted scene was requested
    Ref<Text> percentageText;
    Ref<Object> adsText;              // notice shown when an advertisement is due
    bool interstitialLoaded = false;  // the 20 % point was passed on this visit

    // Remembers `sceneNumber` as `SceneNumber` and opens the loading screen.
    static void loadScene(Engine& engine, int sceneNumber);

    void start() override;
    void update() override;

    // Loads the scene numbered `SceneNumber`; a number that names no scene loads nothing.
    void goToNextScene();

private:
    void fill(float amount);
    void showPercentage();
};

}  // namespace tn
