#pragma once
#include <functional>

#include "engine/core/behaviour.h"

namespace tn {

// What the game asks of the advertising facade, the one behaviour of the run that stands
// before the platform's advertising service. The scenes reach it through the game state
// (`GameState::ads`); with none there, their ad calls are skipped.
class AdFacade : public Behaviour {
public:
    // Starts the service once; the ads load when it reports that it is ready.
    virtual void initializeAds() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Shows the interstitial that is loaded, if any.
    virtual void showInterstitial() = 0;
    // Exactly one action runs: Fail at once when no video is ready or later when it fails to
    // show, Success when the reward is earned; none when the player closes the video early.
    virtual void showRewardedAd(std::function<void()> success, std::function<void()> fail) = 0;
};

}  // namespace tn
