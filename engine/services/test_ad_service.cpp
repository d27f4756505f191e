/*
 * Simulates an ad service on a counter of pumps. Calls from the ads are recorded first, then
 * change state at once or queue an event through later(); pump() advances the counter and delivers
 * what has come due. At most one full-screen ad shows at a time, tracked by showing_, showingEnds_
 * and showSession_, which stopShowing() resets together.
 */
#include "engine/services/test_ad_service.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"

namespace tn {
namespace {

// Calls a copy, so the callback may replace itself.
template <class F, class... Args>
void fire(const F& callback, const Args&... args) {
    F copy = callback;
    if (copy) copy(args...);
}

}  // namespace

// The constructor is private, so make_shared cannot reach it; shared ownership is what makes
// weak_from_this() work in the create methods.
std::shared_ptr<TestAdService> TestAdService::create() {
    return std::shared_ptr<TestAdService>(new TestAdService());
}

template <class A, class F>
void TestAdService::later(int pumps, A& ad, F deliver) {
    // The queue holds the ad weakly, so a pending event does not keep it alive. At delivery the
    // locked pointer does, even if a callback drops the game's last reference.
    later(pumps, [weak = ad.weak_from_this(), deliver = std::move(deliver)] {
        auto a = std::static_pointer_cast<A>(weak.lock());
        if (a && a->state() != AdState::Destroyed) deliver(*a);
    });
}

void TestAdService::initialize(std::function<void()> onComplete) {
    record("start", nullptr);
    later(1, [done = std::move(onComplete)] { fire(done); });
}

std::shared_ptr<BannerAd> TestAdService::createBanner(const std::string& unitId) {
    auto banner = std::make_shared<BannerAd>(unitId, weak_from_this());
    std::erase_if(banners_, [](auto& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> TestAdService::createInterstitial(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(unitId, weak_from_this());
}

std::shared_ptr<RewardedAd> TestAdService::createRewarded(const std::string& unitId) {
    return std::make_shared<RewardedAd>(unitId, weak_from_this());
}

void TestAdService::pump() {
    ++pumps_;
    // Events queued while these are delivered are due at a later pump and stay queued.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.due > pumps_; });
    // Due events leave pending_ before delivery, since callbacks may queue more and reallocate it.
    // The stable partition keeps them in the order they were queued.
    std::vector<Pending> due(std::make_move_iterator(split),
                             std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    for (auto& p : due) p.deliver();
}

void TestAdService::closeShowing() {
    auto ad = showing_.lock();
    if (!ad) {
        Log::line("TestAdService: closeShowing with no ad showing");
        return;
    }
    // The state becomes Closed now and onClosed follows at the next pump; an onOpened still
    // waiting was queued earlier and so comes first.
    stopShowing(*ad);
    later(1, *ad, [](FullScreenAd& a) { fire(a.onClosed); });
}

std::optional<TestAdService::Showing> TestAdService::showing() const {
    auto ad = showing_.lock();
    if (!ad) return std::nullopt;
    // Counts the opening pump too: right after a show with 3 frames this is 4, and 3 once the ad
    // has opened.
    int left = showingEnds_ == 0 ? -1 : static_cast<int>(showingEnds_ - pumps_);
    return Showing{ad->kind(), ad->unitId(), left};
}

bool TestAdService::bannerVisible() const {
    return std::any_of(banners_.begin(), banners_.end(), [](auto& weak) {
        auto banner = weak.lock();
        return banner && banner->isVisible();
    });
}

void TestAdService::load(Ad& ad, const AdRequest& request) {
    record("load", &ad, &request);
    if (ignoredWhenDestroyed(ad, "load")) return;
    if (ad.state() == AdState::Loading || ad.state() == AdState::Showing) {
        Log::line(std::string("TestAdService: load of ") + adKindName(ad.kind()) + " " +
                  ad.unitId() + " ignored while it is loading or showing");
        return;
    }
    setState(ad, AdState::Loading);
    // Fixed at the time of the call, so a later setFill() does not alter a load under way.
    const bool filled = fill_ == Fill::Always;
    later(latency_, ad, [filled](Ad& a) {
        if (a.state() != AdState::Loading) return;
        if (filled) {
            // Set before the callback, so onLoaded can call show() straight away.
            setState(a, AdState::Loaded);
            fire(a.onLoaded);
        } else {
            setState(a, AdState::FailedToLoad);
            fire(a.onFailedToLoad, std::string("no fill"));
        }
    });
}

void TestAdService::show(Ad& ad) {
    record("show", &ad);
    if (ignoredWhenDestroyed(ad, "show")) return;
    if (ad.kind() == AdKind::Banner) {
        setWanted(static_cast<BannerAd&>(ad), true);
        return;
    }
    auto& full = static_cast<FullScreenAd&>(ad);
    std::string problem = !full.isLoaded()  ? "ad not loaded"
                          : showing_.lock() ? "another ad is showing"
                                            : "";
    if (!problem.empty()) {
        later(1, full, [problem](FullScreenAd& a) { fire(a.onFailedToShow, problem); });
        return;
    }
    setState(full, AdState::Showing);
    showing_ = std::static_pointer_cast<FullScreenAd>(full.shared_from_this());
    const std::uint64_t session = ++showSession_;
    const int frames = ad.kind() == AdKind::Interstitial ? interstitialFrames_ : rewardedFrames_;
    // The extra pump is the one that opens the ad: shown at pump 10 with 3 frames, it opens at 11
    // and completes at 14. With 0 frames no completion is queued.
    showingEnds_ = frames > 0 ? pumps_ + 1 + frames : 0;
    later(1, full, [](FullScreenAd& a) { fire(a.onOpened); });
    if (frames == 0) return;
    later(1 + frames, full, [this, session](FullScreenAd& a) {
        // The state alone would not do: an ad closed early may have been loaded and shown again
        // before its old completion comes due.
        if (session != showSession_) return;  // closed early or destroyed
        stopShowing(a);
        if (a.kind() == AdKind::Rewarded)
            fire(static_cast<RewardedAd&>(a).onRewarded, std::string(kRewardType), kRewardAmount);
        // onRewarded may have destroyed the ad, and a destroyed ad gets no more events.
        if (a.state() != AdState::Destroyed) fire(a.onClosed);
    });
}

void TestAdService::hide(BannerAd& banner) {
    record("hide", &banner);
    if (ignoredWhenDestroyed(banner, "hide")) return;
    setWanted(banner, false);
}

void TestAdService::destroy(Ad& ad) {
    record("destroy", &ad);
    if (ignoredWhenDestroyed(ad, "destroy")) return;
    // Comes before the Destroyed state is set, because stopShowing() writes Closed.
    if (showing_.lock().get() == &ad) stopShowing(static_cast<FullScreenAd&>(ad));
    setState(ad, AdState::Destroyed);
}

void TestAdService::later(int pumps, std::function<void()> deliver) {
    // At least one pump ahead, so even a latency of 0 or less never delivers from inside the call.
    pending_.push_back(
        {pumps_ + static_cast<std::uint64_t>(std::max(1, pumps)), std::move(deliver)});
}

void TestAdService::record(const char* action, const Ad* ad, const AdRequest* request) {
    Record r;
    r.frame = clock_ ? clock_() : 0;
    r.action = action;
    r.consent = consent_;
    if (ad) {
        r.kind = adKindName(ad->kind());
        r.unit = ad->unitId();
    }
    if (request) {
        r.keyword = request->keyword;
        r.extras = request->extras;
        r.childDirected = request->childDirected;
        r.maxContentRating = request->maxContentRating;
    }
    records_.push_back(std::move(r));
}

bool TestAdService::ignoredWhenDestroyed(const Ad& ad, const char* action) const {
    if (ad.state() != AdState::Destroyed) return false;
    Log::line(std::string("TestAdService: ") + action + " of destroyed " + adKindName(ad.kind()) +
              " " + ad.unitId() + " ignored");
    return true;
}

// Raising the session number disarms a completion still in the queue, which cannot be removed from
// there.
void TestAdService::stopShowing(FullScreenAd& ad) {
    ++showSession_;
    showing_.reset();
    showingEnds_ = 0;
    setState(ad, AdState::Closed);
}

}  // namespace tn
