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

// What the game shares across scenes: the game flags, the scene the loading screen leads to,
// what the main menu keeps between visits, the grown-ups' check's count of wrong answers, and
// the ad facade of the run. (A room's own lasting state is a system of its own, in the room's
// folder.) The engine owns it (`engine().system<GameState>()`): it takes its first values with
// the engine and keeps them across every scene change; `reset()` starts it again.
class GameState : public System {
public:
    GameFlags flags;
    // `SceneNumber` of the loading screen: the scene it leads to.
    int sceneNumber = 0;

    struct MainMenu {
        Ref<Object> bgMusic;       // the music object kept alive from the last visit
        int iterationCounter = 0;  // rate-us visits still to skip
    } menu;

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
