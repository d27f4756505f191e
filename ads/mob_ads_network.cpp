#include "ads/mob_ads_network.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"

namespace tn {
namespace {

// Destroys the ad and drops its handlers, so nothing reaches the facade from it any more.
template <class A>
void destroyAd(std::shared_ptr<A>& ad) {
    if (!ad) return;
    ad->onLoaded = nullptr;
    ad->onFailedToLoad = nullptr;
    ad->onOpened = nullptr;
    ad->onClosed = nullptr;
    ad->onLeftApplication = nullptr;
    ad->destroy();
    ad.reset();
}

}  // namespace

void MobAdsNetwork::describe(ClassBuilder<MobAdsNetwork>& c) {
    c.field("BannerID", &MobAdsNetwork::BannerID)
        .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
        .field("PackageName", &MobAdsNetwork::PackageName)
        .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
        .field("interstitialCounter", &MobAdsNetwork::interstitialCounter)
        .field("initialized", &MobAdsNetwork::initialized)
        .field("bannerUsed", &MobAdsNetwork::bannerUsed)
        .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
        .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
        .method("InitializeAds", &MobAdsNetwork::InitializeAds)
        .method("showBanner", &MobAdsNetwork::showBanner)
        .method("HideBanner", &MobAdsNetwork::HideBanner)
        .method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
        .method("RateUs", &MobAdsNetwork::RateUs);
}
TN_REGISTER_BEHAVIOUR(MobAdsNetwork);

void MobAdsNetwork::awake() {
    if (instance) {
        Engine::current().destroy(object());
        return;
    }
    Engine::current().keepAlive(object());
    instance = this;
    setCurrent(this);
}

void MobAdsNetwork::start() {
    if (instance != this || initialized) return;
    if (PackageName.empty()) {
        Log::line("Error: set a valid package name on MobAdsNetwork");
    } else {
        Log::line("Package Name IS :" + PackageName);
    }
}

void MobAdsNetwork::onDestroy() {
    if (instance != this) return;
    dropAds();
    instance.reset();
    if (current() == this) setCurrent(nullptr);
}

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    // An accept tap is no parent's verifiable consent (a child can tap it), so the partner
    // networks never get one, whatever "ConsentSet" holds.
    Services::get().ads().setPartnerConsent(false);
    Services::get().ads().initialize([self = Ref<MobAdsNetwork>(this)] {
        if (self) self->onServiceReady();
    });
}

void MobAdsNetwork::onServiceReady() {
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    interstitialCounter = 0;
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
    AdRequest request;
    request.keyword = kKeyword;
    request.childDirected = true;
    request.maxContentRating = kMaxContentRating;
    request.extras["npa"] = "1";  // never personalised: the players are children
    return request;
}

void MobAdsNetwork::showBanner() {
    if (bannerView) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
    if (bannerView) bannerView->hide();
}

void MobAdsNetwork::loadBanner() {
    destroyAd(bannerView);
    bannerView = Services::get().ads().createBanner(BannerID);
    subscribeBanner(*bannerView);
    bannerView->load(CreateAdRequest());
}

void MobAdsNetwork::subscribeBanner(BannerAd& ad) {
    ad.onLoaded = [] { Log::line("HandleAdLoaded event received"); };
    ad.onFailedToLoad = [](const std::string& message) {
        Log::line("HandleFailedToReceiveAd event received with message: " + message);
    };
    ad.onOpened = [] { Log::line("HandleAdOpened event received"); };
    ad.onClosed = [] { Log::line("HandleAdClosed event received"); };
    ad.onLeftApplication = [] { Log::line("HandleAdLeftApplication event received"); };
}

void MobAdsNetwork::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void MobAdsNetwork::LoadInterstitial(int id) {
    if (InterstitialIds.empty()) {
        Log::line("no interstitial unit is set: no interstitial is loaded");
        return;
    }
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    destroyAd(interstitial);
    interstitial = Services::get().ads().createInterstitial(InterstitialIds[id]);
    subscribeInterstitial(*interstitial);
    interstitial->load(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
    ++interstitialCounter;
    if (interstitialCounter < 0 || interstitialCounter >= static_cast<int>(InterstitialIds.size()))
        interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::subscribeInterstitial(InterstitialAd& ad) {
    ad.onLoaded = [] { Log::line("HandleInterstitialLoaded event received"); };
    ad.onFailedToLoad = [this](const std::string& message) {
        Log::line("HandleInterstitialFailedToLoad event received with message: " + message);
        removeInterstitialEvents();
        LoadInterstitial();
    };
    ad.onOpened = [] { Log::line("HandleInterstitialOpened event received"); };
    ad.onClosed = [this] {
        Log::line("HandleInterstitialClosed event received");
        removeInterstitialEvents();
        LoadInterstitial();
    };
    ad.onLeftApplication = [] { Log::line("HandleInterstitialLeftApplication event received"); };
}

void MobAdsNetwork::removeInterstitialEvents() {
    if (!interstitial) return;
    interstitial->onLoaded = nullptr;
    interstitial->onFailedToLoad = nullptr;
    interstitial->onOpened = nullptr;
    interstitial->onClosed = nullptr;
    interstitial->onLeftApplication = nullptr;
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    rewardedAd = Services::get().ads().createRewarded(RewardedVideoId);
    subscribeRewarded(*rewardedAd);
    rewardedAd->load(CreateAdRequest());
}

void MobAdsNetwork::subscribeRewarded(RewardedAd& ad) {
    ad.onLoaded = [] { Log::line("RewardedAdLoaded event received"); };
    ad.onFailedToLoad = [this](const std::string& message) {
        RemoveRewardedEvents();
        CreateAndLoadRewardedAd();
        Log::line("RewardedAdFailedToLoad event received with message: " + message);
    };
    ad.onOpened = [] { Log::line("RewardedAdOpening event received"); };
    ad.onFailedToShow = [this](const std::string& message) {
        RemoveRewardedEvents();
        runOutcome(false);
        CreateAndLoadRewardedAd();
        Log::line("RewardedAdFailedToShow event received with message: " + message);
    };
    ad.onRewarded = [this](const std::string&, double) { runOutcome(true); };
    ad.onClosed = [this] {
        RemoveRewardedEvents();
        // Closed before the reward was earned: neither action runs.
        successAction = nullptr;
        failAction = nullptr;
        CreateAndLoadRewardedAd();
        Log::line("RewardedAdClosed event received");
    };
    ad.onLeftApplication = nullptr;
}

void MobAdsNetwork::RemoveRewardedEvents() {
    if (!rewardedAd) return;
    rewardedAd->onLoaded = nullptr;
    rewardedAd->onFailedToLoad = nullptr;
    rewardedAd->onOpened = nullptr;
    rewardedAd->onFailedToShow = nullptr;
    rewardedAd->onRewarded = nullptr;
    rewardedAd->onClosed = nullptr;
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (!rewardedAd) {
        runOutcome(false);
    } else if (rewardedAd->isLoaded()) {
        rewardedAd->show();
    } else {
        runOutcome(false);
        Log::line("Rewarded ad is not ready yet");
    }
}

void MobAdsNetwork::runOutcome(bool success) {
    // Both are dropped first: one request runs at most one of them, and an action may ask again.
    std::function<void()> action = success ? std::move(successAction) : std::move(failAction);
    successAction = nullptr;
    failAction = nullptr;
    if (action) action();
}

void MobAdsNetwork::RateUs() {
    Services::get().platform().openUrl("market://details?id=" + PackageName);
}

void MobAdsNetwork::dropAds() {
    RemoveRewardedEvents();
    destroyAd(bannerView);
    destroyAd(interstitial);
    destroyAd(rewardedAd);
    successAction = nullptr;
    failAction = nullptr;
}

}  // namespace tn
