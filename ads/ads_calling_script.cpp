#include "ads/ads_calling_script.h"

#include <string>

#include "shell/game_state.h"

namespace tn {
namespace {

void show(const Ref<Text>& text, int count) {
    if (text) text->setText(std::to_string(count));
}

}  // namespace

void AdsCallingScript::describe(ClassBuilder<AdsCallingScript>& c) {
    c.field("success", &AdsCallingScript::success)
        .field("fails", &AdsCallingScript::fails)
        .field("successCount", &AdsCallingScript::successCount)
        .field("failCOunt", &AdsCallingScript::failCOunt)
        .method("InitializeAds", &AdsCallingScript::InitializeAds)
        .method("ShowIntersitial", &AdsCallingScript::ShowIntersitial)
        .method("ShowBanner", &AdsCallingScript::ShowBanner)
        .method("HideBanner", &AdsCallingScript::HideBanner)
        .method("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd);
}
TN_REGISTER_BEHAVIOUR(AdsCallingScript);

AdFacade* AdsCallingScript::facade() const {
    return engine().system<GameState>().ads.get();
}

void AdsCallingScript::InitializeAds() {
    if (AdFacade* ads = facade()) ads->InitializeAds();
    show(successCount, 0);
    show(failCOunt, 0);
}

void AdsCallingScript::ShowIntersitial() {
    if (AdFacade* ads = facade()) ads->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (AdFacade* ads = facade()) ads->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (AdFacade* ads = facade()) ads->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    AdFacade* ads = facade();
    if (!ads) return;
    // The panel may be gone by the time the video ends.
    ads->ShowRewardedAd(ifAlive(this, &AdsCallingScript::rewarded),
                        ifAlive(this, &AdsCallingScript::failed));
}

void AdsCallingScript::rewarded() {
    show(successCount, ++success);
}

void AdsCallingScript::failed() {
    show(failCOunt, ++fails);
}

}  // namespace tn
