#include "frontend/rate_us_script.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/tween/tween.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"

namespace tn {
namespace {

constexpr float kDimSeconds = 0.5f;
constexpr Color kDimmed{1, 1, 1, 0.5f};
constexpr Color kClear{1, 1, 1, 0};

}  // namespace

void RateUsScript::describe(ClassBuilder<RateUsScript>& c) {
    c.field("blackTexture", &RateUsScript::blackTexture)
        .field("rateUsPopUp", &RateUsScript::rateUsPopUp)
        .field("isCounterBased", &RateUsScript::isCounterBased)
        .field("rateUsLink", &RateUsScript::rateUsLink)
        .field("afterHowMuchIteration", &RateUsScript::afterHowMuchIteration)
        .field("showAfter", &RateUsScript::showAfter)
        .field("showAfterSeconds", &RateUsScript::showAfterSeconds)
        .field("parentalGate", &RateUsScript::parentalGate)
        .method("ShowRateUsPopUp", &RateUsScript::showRateUsPopUp)
        .method("HideRateUs", &RateUsScript::hideRateUs)
        .method("rateUsButton", &RateUsScript::rateUsButton)
        .method("WillRateUsLaterButton", &RateUsScript::willRateUsLaterButton);
}
TN_REGISTER_BEHAVIOUR(RateUsScript);

void RateUsScript::start() {
    if (!isCounterBased) return;
    int& iterationCounter = engine().system<GameState>().menu.iterationCounter;
    if (iterationCounter != 0) {
        --iterationCounter;
    } else if (showAfter) {
        due_ = true;  // this visit asks, once the child is past the room's first step
    } else {
        showRateUsPopUp();
    }
}

// Never two interruptions back to back: a scene that opens with an advert asks only once
// `showAfter` has come up, and `showAfterSeconds` later, when what brought it has settled.
// Should it go away unseen, the visit does not ask.
void RateUsScript::update() {
    if (!due_) return;
    if (!showAfter) {
        due_ = false;
        return;
    }
    if (!showAfter->activeInHierarchy()) return;
    due_ = false;
    startRoutine(showSoon());
}

Routine RateUsScript::showSoon() {
    co_await wait(showAfterSeconds);
    showRateUsPopUp();
}

void RateUsScript::showRateUsPopUp() {
    Services& services = Services::get();
    if (services.prefs().getInt(prefkeys::kIsWeRated) != 0) return;
    // Offline the counter stays at 0, so the next start tries again.
    if (!services.platform().isNetworkReachable()) return;
    engine().system<GameState>().flags.rateUsActive = true;
    up_ = true;
    if (!blackTexture) return showPopUp();
    // Takes touches from the beginning of the fade, so images drawn under it can't be pressed
    // meanwhile.
    blackTexture->setRaycastTarget(true);
    Tween::imageColor(*blackTexture, kDimmed, kDimSeconds)
        .onComplete(ifAlive(this, &RateUsScript::showPopUp));
}

void RateUsScript::showPopUp() {
    if (rateUsPopUp) rateUsPopUp->setActive(true);
    engine().time.timeScale = 0;
}

void RateUsScript::hideRateUs() {
    if (blackTexture) {
        blackTexture->setRaycastTarget(false);
        Tween::imageColor(*blackTexture, kClear, kDimSeconds);
    }
    if (rateUsPopUp) rateUsPopUp->setActive(false);
    engine().system<GameState>().flags.rateUsActive = false;
    up_ = false;
}

void RateUsScript::onDestroy() {
    // up_ is true only while this object's own pop-up is up, so a flag set elsewhere is left
    // alone. If the object goes while time is stopped, time must restart or the next scene could
    // stand still.
    if (!up_) return;
    engine().system<GameState>().flags.rateUsActive = false;
    engine().time.timeScale = 1;
}

// The store is outside the game: a grown-up confirms first, and a cancel leaves the pop-up up
// with nothing written.
void RateUsScript::rateUsButton() {
    if (!parentalGate) {
        Log::line("rate us: no parental gate, the store stays closed");
        return;
    }
    parentalGate->openAfterCheck("market://details?id=" + rateUsLink,
                                 ifAlive(this, &RateUsScript::rated));
}

// The store page is open.
void RateUsScript::rated() {
    engine().time.timeScale = 1;
    Services::get().prefs().setInt(prefkeys::kIsWeRated, 1);
    hideRateUs();
}

void RateUsScript::willRateUsLaterButton() {
    engine().time.timeScale = 1;
    engine().system<GameState>().menu.iterationCounter = afterHowMuchIteration;
    hideRateUs();
}

}  // namespace tn
