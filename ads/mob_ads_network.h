#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/services/ad_service.h"
#include "shell/ad_facade.h"

namespace tn {

// The ad facade of the run: one instance, kept alive across scene changes, over the platform's
// advertising service. It loads a banner, interstitials taken in turn from `InterstitialIds`, and
// rewarded videos whose outcome it reports through a success and a failure action. Every request
// is child-directed, rated "G", keyworded "game" and non-personalised, whatever consent answer is
// stored: the players are children. The first facade of the run becomes the game state's `ads`
// and keeps its object alive; a second one destroys its own object at once. An interstitial asked
// for within two minutes of play after the last one shown is skipped.
class MobAdsNetwork : public AdFacade {
    TN_BEHAVIOUR_CLASS(MobAdsNetwork)
public:
    static constexpr const char* kTestBannerId = "test-banner";
    static constexpr const char* kTestRewardedId = "test-rewarded";
    static constexpr const char* kKeyword = "game";
    static constexpr const char* kMaxContentRating = "G";

    std::string bannerId = kTestBannerId;
    std::string rewardedVideoId = kTestRewardedId;
    std::string packageName;                   // store identifier, used by RateUs
    std::vector<std::string> interstitialIds;  // units used in turn
    int interstitialCounter = -1;              // index of the interstitial unit in use
    bool initialized = false;                  // the service reported that it is ready
    bool bannerUsed = true;
    bool interstitialUsed = true;
    bool rewardedAdUsed = true;
    // Seconds of play (real time of the run) that pass between two interstitials shown.
    float interstitialGap = 120;

    // The outcome handlers of the last rewarded-video request; at most one of them runs.
    std::function<void()> successAction;
    std::function<void()> failAction;

    // The service's current ads; the one facade of the run holds them.
    std::shared_ptr<BannerAd> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void initializeAds() override;
    void showBanner() override;
    void hideBanner() override;
    void showInterstitial() override;
    void showRewardedAd(std::function<void()> success, std::function<void()> fail) override;
    // Asks the scene's grown-ups' check, which opens the store page once passed.
    void rateUs();

    void loadBanner();
    void loadInterstitial(int id);
    void loadInterstitial();
    void createAndLoadRewardedAd();
    AdRequest createAdRequest() const;
    void removeRewardedEvents();

private:
    void subscribeBanner(BannerAd& ad);
    void subscribeInterstitial(InterstitialAd& ad);
    void removeInterstitialEvents();
    void subscribeRewarded(RewardedAd& ad);
    void onServiceReady();
    void runOutcome(bool success);
    void dropAds();

    std::optional<double> lastInterstitialAt_;  // real time of the last interstitial shown
};

}  // namespace tn
