#include "ads/ads_calling_script.h"

#include <string>

#include "ads/mob_ads_network.h"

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

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
    show(successCount, 0);
    show(failCOunt, 0);
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!ads) return;
    // The panel may be gone by the time the video ends.
    Ref<AdsCallingScript> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (self) self->rewarded();
        },
        [self] {
            if (self) self->failed();
        });
}

void AdsCallingScript::rewarded() {
    show(successCount, ++success);
}

void AdsCallingScript::failed() {
    show(failCOunt, ++fails);
}

}  // namespace tn
