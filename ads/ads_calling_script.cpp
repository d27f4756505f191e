/*
 * Turns button presses into calls on the ad facade and shows how rewarded videos ended. Each press
 * looks the facade up afresh in the game state and makes no ad call if there is none. A rewarded
 * video reports back later through one of two callbacks, which raise a public counter and write
 * the new total to its label.
 */
#include "ads/ads_calling_script.h"

#include <string>

#include "shell/game_state.h"

namespace tn {
namespace {

void show(const Ref<Text>& text, int count) {
    // An unassigned label is skipped; the counter behind it still rises.
    if (text) text->setText(std::to_string(count));
}

}  // namespace

void AdsCallingScript::describe(ClassBuilder<AdsCallingScript>& c) {
    c.field("success", &AdsCallingScript::success)
        .field("fails", &AdsCallingScript::fails)
        .field("successCount", &AdsCallingScript::successCount)
        .field("failCOunt", &AdsCallingScript::failCount)
        .method("InitializeAds", &AdsCallingScript::initializeAds)
        .method("ShowIntersitial", &AdsCallingScript::showInterstitial)
        .method("ShowBanner", &AdsCallingScript::showBanner)
        .method("HideBanner", &AdsCallingScript::hideBanner)
        .method("ShowRewardedAd", &AdsCallingScript::showRewardedAd);
}
TN_REGISTER_BEHAVIOUR(AdsCallingScript);

AdFacade* AdsCallingScript::facade() const {
    return engine().system<GameState>().ads.get();
}

void AdsCallingScript::initializeAds() {
    if (AdFacade* ads = facade()) ads->initializeAds();
    show(successCount, 0);
    show(failCount, 0);
}

void AdsCallingScript::showInterstitial() {
    if (AdFacade* ads = facade()) ads->showInterstitial();
}

void AdsCallingScript::showBanner() {
    if (AdFacade* ads = facade()) ads->showBanner();
}

void AdsCallingScript::hideBanner() {
    if (AdFacade* ads = facade()) ads->hideBanner();
}

void AdsCallingScript::showRewardedAd() {
    // Without a facade neither callback is handed over, so no outcome is counted.
    AdFacade* ads = facade();
    if (!ads) return;
    // The panel may be gone by the time the video ends.
    ads->showRewardedAd(ifAlive(this, &AdsCallingScript::rewarded),
                        ifAlive(this, &AdsCallingScript::failed));
}

void AdsCallingScript::rewarded() {
    // Incremented before it is shown: the first reward writes 1, not 0.
    show(successCount, ++success);
}

void AdsCallingScript::failed() {
    show(failCount, ++fails);
}

}  // namespace tn
