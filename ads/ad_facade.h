#pragma once

namespace tn {

// What the scenes ask of the advertising facade. The facade behaviour implements it and makes
// itself the current one while it lives; with none, the scenes' ad calls are skipped.
class AdFacade {
public:
    virtual ~AdFacade() = default;

    // Shows the interstitial that is loaded, if any.
    virtual void ShowInterstitial() = 0;
    virtual void HideBanner() = 0;

    // The facade of the run, or null. The facade clears it before it goes away.
    static AdFacade* current() { return current_; }
    static void setCurrent(AdFacade* facade) { current_ = facade; }

private:
    static inline AdFacade* current_ = nullptr;
};

}  // namespace tn
