#pragma once
// The advertising service as the game sees it: start-up, the partner-consent flag, requests, and
// banner, interstitial and rewarded ads with their events. A service delivers every ad event on
// the main thread from pump(), which the engine calls once per frame, never from inside the call
// that caused it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tn {

enum class AdKind { Banner, Interstitial, Rewarded };

inline const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

struct AdRequest {
    std::string keyword;
    std::map<std::string, std::string> extras;
    bool childDirected = false;
    std::string maxContentRating;
};

enum class AdState { New, Loading, Loaded, FailedToLoad, Showing, Closed, Destroyed };

class Ad;
class BannerAd;

// The service side of an ad: the ad objects forward their calls here.
class AdBackend {
public:
    virtual ~AdBackend() = default;
    virtual void load(Ad& ad, const AdRequest& request) = 0;
    virtual void show(Ad& ad) = 0;
    virtual void hide(BannerAd& banner) = 0;
    virtual void destroy(Ad& ad) = 0;

protected:
    static void setState(Ad& ad, AdState state);
    static void setWanted(BannerAd& banner, bool visible);
};

// One ad unit's ad. Events are plain callbacks; a callback may replace itself or any other.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(AdKind kind, std::string unitId, std::weak_ptr<AdBackend> backend)
        : kind_(kind), unitId_(std::move(unitId)), backend_(std::move(backend)) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    AdState state() const { return state_; }

    void load(const AdRequest& request);
    void show();
    void destroy();

    std::function<void()> onLoaded;
    std::function<void(const std::string& reason)> onFailedToLoad;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;

protected:
    std::shared_ptr<AdBackend> backend() const;

private:
    friend class AdBackend;
    AdKind kind_;
    std::string unitId_;
    std::weak_ptr<AdBackend> backend_;
    AdState state_ = AdState::New;
};

// Shows itself once loaded, unless hidden; show() and hide() only change whether it is seen.
class BannerAd final : public Ad {
public:
    BannerAd(std::string unitId, std::weak_ptr<AdBackend> backend)
        : Ad(AdKind::Banner, std::move(unitId), std::move(backend)) {}
    void hide();
    bool isVisible() const { return wanted_ && state() == AdState::Loaded; }

private:
    friend class AdBackend;
    bool wanted_ = true;
};

// An ad that covers the screen while it shows; it is shown at most once per load.
class FullScreenAd : public Ad {
public:
    using Ad::Ad;
    bool isLoaded() const { return state() == AdState::Loaded; }

    std::function<void(const std::string& reason)> onFailedToShow;
};

class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(std::string unitId, std::weak_ptr<AdBackend> backend)
        : FullScreenAd(AdKind::Interstitial, std::move(unitId), std::move(backend)) {}
};

class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(std::string unitId, std::weak_ptr<AdBackend> backend)
        : FullScreenAd(AdKind::Rewarded, std::move(unitId), std::move(backend)) {}

    // Comes before onClosed when the video was watched to the end.
    std::function<void(const std::string& type, double amount)> onRewarded;
};

class AdService {
public:
    virtual ~AdService() = default;
    // onComplete runs from a later pump().
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual void setPartnerConsent(bool consent) = 0;
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
    // Delivers the events that are due; called once per frame on the main thread.
    virtual void pump() = 0;
};

}  // namespace tn
