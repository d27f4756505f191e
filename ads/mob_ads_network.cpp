/*
 * Puts one facade object between the scenes and the advertising service, and keeps an ad of each
 * enabled kind loaded or loading. The first instance to awake claims the slot in GameState;
 * initializeAds then starts the service, whose ready callback loads the ads. Events drive the
 * rest: an interstitial or rewarded video that closes or fails is replaced by a newly loaded one.
 * A rewarded request parks its two actions in the object until an event, or the lack of a ready
 * ad, settles which one runs. The handlers capture the facade itself, so they are cleared before
 * it goes away.
 */
#include "ads/mob_ads_network.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "shell/game_state.h"
#include "shell/parental_gate.h"

namespace tn {
namespace {

// Destroys the ad and drops its handlers, so nothing reaches the facade from it any more.
template <class A>
void destroyAd(std::shared_ptr<A>& ad) {
    if (!ad) return;
    // The handlers go before destroy, so an event raised during it, such as onClosed, cannot start
    // another load.
    ad->onLoaded = nullptr;
    ad->onFailedToLoad = nullptr;
    ad->onOpened = nullptr;
    ad->onClosed = nullptr;
    ad->onLeftApplication = nullptr;
    ad->destroy();
    // The caller's pointer ends up null, which is what the show and hide methods test.
    ad.reset();
}

}  // namespace

void MobAdsNetwork::describe(ClassBuilder<MobAdsNetwork>& c) {
    c.field("BannerID", &MobAdsNetwork::bannerId)
        .field("RewardedVideoId", &MobAdsNetwork::rewardedVideoId)
        .field("PackageName", &MobAdsNetwork::packageName)
        .field("InterstitialIds", &MobAdsNetwork::interstitialIds)
        .field("interstitialCounter", &MobAdsNetwork::interstitialCounter)
        .field("initialized", &MobAdsNetwork::initialized)
        .field("bannerUsed", &MobAdsNetwork::bannerUsed)
        .field("intersitialUsed", &MobAdsNetwork::interstitialUsed)
        .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
        .field("interstitialGap", &MobAdsNetwork::interstitialGap)
        .method("InitializeAds", &MobAdsNetwork::initializeAds)
        .method("showBanner", &MobAdsNetwork::showBanner)
        .method("HideBanner", &MobAdsNetwork::hideBanner)
        .method("ShowInterstitial", &MobAdsNetwork::showInterstitial)
        .method("RateUs", &MobAdsNetwork::rateUs);
}
TN_REGISTER_BEHAVIOUR(MobAdsNetwork);

// Claims the slot or gives way. A duplicate leaves the slot untouched, and start and onDestroy
// compare the slot with this for the same reason: without that check in onDestroy, a departing
// duplicate would clear the facade still in use.
void MobAdsNetwork::awake() {
    Ref<AdFacade>& ads = engine().system<GameState>().ads;
    if (ads) {
        engine().destroy(object());
        return;
    }
    engine().keepAlive(object());
    ads = this;
}

void MobAdsNetwork::start() {
    if (engine().system<GameState>().ads != this || initialized) return;
    if (packageName.empty()) {
        Log::line("Error: set a valid package name on MobAdsNetwork");
    } else {
        Log::line("Package Name IS :" + packageName);
    }
}

void MobAdsNetwork::onDestroy() {
    Ref<AdFacade>& ads = engine().system<GameState>().ads;
    if (ads != this) return;
    dropAds();
    ads.reset();
}

// Only asks the service to start; initialized turns true later, in onServiceReady.
void MobAdsNetwork::initializeAds() {
    if (initialized) return;
    // An accept tap is no parent's verifiable consent (a child can tap it), so the partner
    // networks never get one, whatever "ConsentSet" holds.
    Services::get().ads().setPartnerConsent(false);
    Services::get().ads().initialize(ifAlive(this, &MobAdsNetwork::onServiceReady));
}

void MobAdsNetwork::onServiceReady() {
    initialized = true;
    if (interstitialUsed) loadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) createAndLoadRewardedAd();
    // loadInterstitial(0) does not move the counter, which starts at -1. Setting it to 0 matches
    // the unit just requested, so the next load takes unit 1.
    interstitialCounter = 0;
}

// The one place where request settings are made: banner, interstitial and rewarded loads all call
// it, so a new kind of ad must do so too to carry the same limits.
AdRequest MobAdsNetwork::createAdRequest() const {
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

void MobAdsNetwork::hideBanner() {
    if (bannerView) bannerView->hide();
}

void MobAdsNetwork::loadBanner() {
    destroyAd(bannerView);
    bannerView = Services::get().ads().createBanner(bannerId);
    // Handlers are attached before load, so an event that arrives quickly is not missed.
    subscribeBanner(*bannerView);
    bannerView->load(createAdRequest());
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

// A child sees a full-screen advert at most once in `interstitialGap` seconds of play: a room
// started sooner after the last one shown starts without one.
void MobAdsNetwork::showInterstitial() {
    // Tested before the gap, so a request with no loaded ad does not start the waiting time.
    if (!interstitial || !interstitial->isLoaded()) return;
    const double now = engine().time.unscaledTime;
    // The first interstitial has no earlier time and passes. With a gap of 120 and one shown at
    // 100, a request at 190 is skipped (90 < 120) and one at 220 goes through (120 is not below
    // 120). Unscaled time keeps counting while timeScale is 0.
    if (lastInterstitialAt_ && now - *lastInterstitialAt_ < interstitialGap) {
        Log::line("Interstitial skipped: the last one was shown " +
                  std::to_string(static_cast<int>(now - *lastInterstitialAt_)) + " s ago");
        return;
    }
    lastInterstitialAt_ = now;
    interstitial->show();
}

// Loads the unit at the given index. An index out of range falls to the overload without
// arguments, which wraps the counter into the list and comes back here; the empty list has been
// turned away by then, so the detour happens once.
void MobAdsNetwork::loadInterstitial(int id) {
    if (interstitialIds.empty()) {
        Log::line("no interstitial unit is set: no interstitial is loaded");
        return;
    }
    if (id < 0 || id >= static_cast<int>(interstitialIds.size())) {
        loadInterstitial();
        return;
    }
    destroyAd(interstitial);
    interstitial = Services::get().ads().createInterstitial(interstitialIds[id]);
    subscribeInterstitial(*interstitial);
    interstitial->load(createAdRequest());
}

void MobAdsNetwork::loadInterstitial() {
    ++interstitialCounter;
    // With three units a counter of 2 becomes 3 and wraps to 0, so the units are used as 0, 1, 2,
    // 0.
    if (interstitialCounter < 0 || interstitialCounter >= static_cast<int>(interstitialIds.size()))
        interstitialCounter = 0;
    loadInterstitial(interstitialCounter);
}

// A failed load and a closed ad are handled alike: this ad's handlers are removed and the next
// unit in turn is requested.
void MobAdsNetwork::subscribeInterstitial(InterstitialAd& ad) {
    ad.onLoaded = [] { Log::line("HandleInterstitialLoaded event received"); };
    ad.onFailedToLoad = [this](const std::string& message) {
        Log::line("HandleInterstitialFailedToLoad event received with message: " + message);
        removeInterstitialEvents();
        loadInterstitial();
    };
    ad.onOpened = [] { Log::line("HandleInterstitialOpened event received"); };
    ad.onClosed = [this] {
        Log::line("HandleInterstitialClosed event received");
        removeInterstitialEvents();
        loadInterstitial();
    };
    ad.onLeftApplication = [] { Log::line("HandleInterstitialLeftApplication event received"); };
}

// Acts on the ad held at the moment, so it must run before loadInterstitial; afterwards it would
// strip the new ad.
void MobAdsNetwork::removeInterstitialEvents() {
    if (!interstitial) return;
    interstitial->onLoaded = nullptr;
    interstitial->onFailedToLoad = nullptr;
    interstitial->onOpened = nullptr;
    interstitial->onClosed = nullptr;
    interstitial->onLeftApplication = nullptr;
}

void MobAdsNetwork::createAndLoadRewardedAd() {
    rewardedAd = Services::get().ads().createRewarded(rewardedVideoId);
    subscribeRewarded(*rewardedAd);
    rewardedAd->load(createAdRequest());
}

// The reward event settles a request as a success, a failure to show settles it as a failure, and
// closing only clears what is left. Each ad serves one showing, after which another is loaded.
void MobAdsNetwork::subscribeRewarded(RewardedAd& ad) {
    ad.onLoaded = [] { Log::line("RewardedAdLoaded event received"); };
    ad.onFailedToLoad = [this](const std::string& message) {
        removeRewardedEvents();
        createAndLoadRewardedAd();
        Log::line("RewardedAdFailedToLoad event received with message: " + message);
    };
    ad.onOpened = [] { Log::line("RewardedAdOpening event received"); };
    ad.onFailedToShow = [this](const std::string& message) {
        removeRewardedEvents();
        // The failure action runs before the replacement is requested.
        runOutcome(false);
        createAndLoadRewardedAd();
        Log::line("RewardedAdFailedToShow event received with message: " + message);
    };
    ad.onRewarded = [this](const std::string&, double) { runOutcome(true); };
    ad.onClosed = [this] {
        removeRewardedEvents();
        // Closed before the reward was earned: neither action runs.
        successAction = nullptr;
        failAction = nullptr;
        createAndLoadRewardedAd();
        Log::line("RewardedAdClosed event received");
    };
    ad.onLeftApplication = nullptr;
}

// Like its interstitial counterpart it works on the current pointer, so callers run it before
// createAndLoadRewardedAd puts a new ad there.
void MobAdsNetwork::removeRewardedEvents() {
    if (!rewardedAd) return;
    rewardedAd->onLoaded = nullptr;
    rewardedAd->onFailedToLoad = nullptr;
    rewardedAd->onOpened = nullptr;
    rewardedAd->onFailedToShow = nullptr;
    rewardedAd->onRewarded = nullptr;
    rewardedAd->onClosed = nullptr;
}

// Stores both actions before anything can settle the request. Without a loaded ad the failure
// action runs at once, inside this call; otherwise the outcome comes later from the ad's events.
// Actions left from an earlier request are replaced without being run.
void MobAdsNetwork::showRewardedAd(std::function<void()> success, std::function<void()> fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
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
    // A moved-from std::function has an unspecified value, so these assignments are what empties
    // the members.
    successAction = nullptr;
    failAction = nullptr;
    if (action) action();
}

// The facade outlives scenes: it asks the check of the scene it is called in.
void MobAdsNetwork::rateUs() {
    ParentalGate* gate = ParentalGate::find(engine());
    if (!gate) {
        Log::line("RateUs: no parental gate in the scene, the store stays closed");
        return;
    }
    gate->openAfterCheck("market://details?id=" + packageName);
}

void MobAdsNetwork::dropAds() {
    // Needed besides destroyAd, which does not clear onFailedToShow and onRewarded, as only
    // rewarded ads have them. It has to come first, while rewardedAd is still set.
    removeRewardedEvents();
    destroyAd(bannerView);
    destroyAd(interstitial);
    destroyAd(rewardedAd);
    successAction = nullptr;
    failAction = nullptr;
}

}  // namespace tn
