#pragma once
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "shell/ad_facade.h"

namespace tn {

// The game flags (the rules' `GameManager`): process-wide booleans shared by the front end, the
// rooms and the advertising code.
struct GameFlags {
    bool showAds = false;            // the next loading screen shows its advertisement notice
    bool rateUsActive = false;       // the rate-us pop-up is on screen
    bool mobAdsInitialized = false;  // the advertising service was started in this run
    bool showPopUp = true;           // open the privacy pop-up on the main menu when needed
    bool isBannerHide = false;       // the banner advertisement is hidden
};

// Everything of the game that outlives a scene, in one place: the game flags, the scene the
// loading screen leads to, what the main menu, the lounge and the kitchen keep between visits,
// the grown-ups' check's count of wrong answers, and the ad facade of the run. The engine owns
// it (`engine().system<GameState>()`): it takes its first values with the engine and keeps them
// across every scene change; `reset()` starts it again.
class GameState : public System {
public:
    GameFlags flags;
    // `SceneNumber` of the loading screen: the scene it leads to.
    int sceneNumber = 0;

    struct MainMenu {
        Ref<Object> bgMusic;       // the music object kept alive from the last visit
        int iterationCounter = 0;  // rate-us visits still to skip
    } menu;

    struct HurdleJump {
        int score = 0;           // points of the current run
        int bestScore = 0;       // the best run so far
        bool gameStart = false;  // a run is under way and the ball hit nothing
    } hurdles;

    struct Kitchen {
        bool anticlockwise = true;  // the screwdriver handle unscrews; false while tightening
        int turnCount = 0;          // frames the handle turned the allowed way since the last turn
    } kitchen;

    // The grown-ups' check: wrong answers since it was last passed, and the real time
    // (`unscaledTime`) until which it rests. Closing it, a new question or a new scene keeps both.
    struct ParentalCheck {
        int wrongAnswers = 0;
        double restUntil = 0;
    } parentalCheck;

    // The ad facade of the run: the first one that woke, while it lives.
    Ref<AdFacade> ads;

    void reset() { *this = GameState(); }
};

}  // namespace tn
