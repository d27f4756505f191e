#pragma once
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "shell/ad_facade.h"

namespace tn {

// A test panel that forwards to the ad facade and counts rewarded-video outcomes.
class AdsCallingScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(AdsCallingScript)
public:
    int success = 0;
    int fails = 0;
    Ref<Text> successCount;
    Ref<Text> failCount;

    void initializeAds();
    void showInterstitial();
    void showBanner();
    void hideBanner();
    void showRewardedAd();

private:
    AdFacade* facade() const;
    void rewarded();
    void failed();
};

}  // namespace tn
