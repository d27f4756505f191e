#pragma once
// The built-in advertising service of the desktop and headless builds: it answers loads with a
// settable fill after a settable number of frames, "shows" full-screen ads for a settable number
// of frames (or until closeShowing()), and records every call for tests and the driver.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_service.h"
#include "engine/services/frame_clock.h"

namespace tn {

class TestAdService final : public AdService,
                            public AdBackend,
                            public std::enable_shared_from_this<TestAdService> {
public:
    enum class Fill { Always, Never };

    // One call of the game: action "start", "load", "show", "hide" or "destroy"; kind and unit
    // are empty for "start", the request fields are filled for "load" only.
    struct Record {
        std::int64_t frame = 0;
        std::string action;
        std::string kind;
        std::string unit;
        std::string keyword;
        std::map<std::string, std::string> extras;
        bool consent = false;  // the partner consent at the time of the call
        bool childDirected = false;
        std::string maxContentRating;

        bool operator==(const Record&) const = default;
    };

    struct Showing {
        AdKind kind;
        std::string unit;
        int framesLeft;  // pumps until it completes by itself; -1: it waits for closeShowing()
    };

    static constexpr const char* kRewardType = "reward";
    static constexpr double kRewardAmount = 1.0;

    // The ads it creates keep only a weak link to it, so it lives in a shared_ptr.
    static std::shared_ptr<TestAdService> create();

    void initialize(std::function<void()> onComplete) override;
    void setPartnerConsent(bool consent) override { consent_ = consent; }
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
    void pump() override;

    // How later loads end.
    void setFill(Fill fill) { fill_ = fill; }
    // Pumps until a load ends; at least 1.
    void setLatency(int frames) { latency_ = frames; }
    // Pumps an interstitial or rewarded video stays open after it opened; 0: until closeShowing().
    void setInterstitialFrames(int frames) { interstitialFrames_ = std::max(0, frames); }
    void setRewardedFrames(int frames) { rewardedFrames_ = std::max(0, frames); }
    // Stamps the records; without a clock they read frame 0.
    void setClock(FrameClock clock) { clock_ = std::move(clock); }

    // The player closes the ad on screen; a rewarded video closed this way earns nothing.
    void closeShowing();
    std::optional<Showing> showing() const;
    bool bannerVisible() const;

    const std::vector<Record>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

    void load(Ad& ad, const AdRequest& request) override;
    void show(Ad& ad) override;
    void hide(BannerAd& banner) override;
    void destroy(Ad& ad) override;

private:
    struct Pending {
        std::uint64_t due;
        std::function<void()> deliver;
    };

    TestAdService() = default;
    void later(int pumps, std::function<void()> deliver);
    // Runs deliver(ad) after `pumps` pumps unless the ad is gone or destroyed by then.
    template <class A, class F>
    void later(int pumps, A& ad, F deliver);
    void record(const char* action, const Ad* ad, const AdRequest* request = nullptr);
    bool ignoredWhenDestroyed(const Ad& ad, const char* action) const;
    void stopShowing(FullScreenAd& ad);

    Fill fill_ = Fill::Always;
    int latency_ = 1;
    int interstitialFrames_ = 1;
    int rewardedFrames_ = 1;
    bool consent_ = false;
    FrameClock clock_;

    std::uint64_t pumps_ = 0;
    std::vector<Pending> pending_;
    std::vector<Record> records_;
    std::vector<std::weak_ptr<BannerAd>> banners_;
    std::weak_ptr<FullScreenAd> showing_;
    std::uint64_t showSession_ = 0;  // a new number per show, so a stale completion is ignored
    std::uint64_t showingEnds_ = 0;  // the pump that completes the showing ad; 0: none
};

}  // namespace tn
