#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_facade.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/services/ad_service.h"

namespace tn {

// The ad facade of the run: one instance, kept alive across scene changes, over the platform's
// advertising service. It loads a banner, interstitials taken in turn from `InterstitialIds`, and
// rewarded videos whose outcome it reports through a success and a failure action. Every request
// is child-directed, rated "G", keyworded "game" and non-personalised, whatever consent answer is
// stored: the players are children. A second facade destroys its own object at once.
class MobAdsNetwork : public Behaviour, public AdFacade {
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

    static inline std::shared_ptr<BannerAd> bannerView;
    static inline std::shared_ptr<InterstitialAd> interstitial;
    static inline std::shared_ptr<RewardedAd> rewardedAd;
    static inline Ref<MobAdsNetwork> instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Starts the service once; the ads load when it reports that it is ready.
    void InitializeAds();
    void showBanner();
    void HideBanner() override;
    void ShowInterstitial() override;
    // Exactly one action runs: Fail at once when no video is ready or later when it fails to
    // show, Success when the reward is earned; none when the player closes the video early.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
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
