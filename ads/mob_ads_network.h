#pragma once
#include <functional>
#include <memory>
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
// is child-directed, rated "G", keyworded "game", and non-personalised until the player allowed
// personalised ads. The first facade of the run becomes the game state's `ads` and keeps its
// object alive; a second one destroys its own object at once.
class MobAdsNetwork : public AdFacade {
    TN_BEHAVIOUR_CLASS(MobAdsNetwork)
public:
    static constexpr const char* kTestBannerId = "test-banner";
    static constexpr const char* kTestRewardedId = "test-rewarded";
    static constexpr const char* kKeyword = "game";
    static constexpr const char* kMaxContentRating = "G";

    std::string BannerID = kTestBannerId;
    std::string RewardedVideoId = kTestRewardedId;
    std::string PackageName;                   // store identifier, used by RateUs
    std::vector<std::string> InterstitialIds;  // units used in turn
    int interstitialCounter = -1;              // index of the interstitial unit in use
    bool initialized = false;                  // the service reported that it is ready
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;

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

    void InitializeAds() override;
    void UpdateConsent() override;
    void showBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) override;
    void RateUs();

    void loadBanner();
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void CreateAndLoadRewardedAd();
    AdRequest CreateAdRequest() const;
    void RemoveRewardedEvents();

private:
    void subscribeBanner(BannerAd& ad);
    void subscribeInterstitial(InterstitialAd& ad);
    void removeInterstitialEvents();
    void subscribeRewarded(RewardedAd& ad);
    void onServiceReady();
    void runOutcome(bool success);
    void dropAds();
};

}  // namespace tn
