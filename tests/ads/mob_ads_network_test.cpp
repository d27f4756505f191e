/*
 * Drives the ad facade in the menu and consent panel scenes and judges it by the calls that the
 * test ad service records. A test stores an earlier answer or presses one on the panel, runs a few
 * frames so that loads can finish, then requests adverts and checks the records, the log and the
 * counters. Records pile up from the start of the scene, so a test that needs only later ones
 * clears them first. Showing an advert also leads to a new load, which is why the expected loads
 * outnumber the shows.
 */
#include "ads/mob_ads_network.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_calling_script.h"
#include "ads/consent_and_policy.h"
#include "shell/pref_keys.h"
#include "tests/ads/ads_fixture.h"

namespace tn {
namespace {

using test::AdsHost;

constexpr const char* kMenu = "1. MainMenu Scene";
constexpr const char* kPanel = "Consent Panel";

// Keeps the order of the records, which the rotation test depends on.
std::vector<std::string> units(const std::vector<TestAdService::Record>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.unit);
    return out;
}

// The menu with consent given long ago, its ads loaded.
void startAccepted(AdsHost& h) {
    // Only `kConsent` is stored here; the online start then records `kConsentSet` itself.
    h.prefs().setInt(prefkeys::kConsent, 1);
    h.start();
    h.host.runFrames(3);
}

// The players are children: whatever answer is stored, the partner networks get no consent and
// every request is non-personalised.
TEST(MobAdsNetworkTest, EveryRequestIsChildDirectedRatedGKeywordedAndNonPersonalised) {
    struct Case {
        const char* name;
        bool accepted;                  // "Consent" 1 from an earlier start
        std::optional<int> consentSet;  // stored before the start
    };
    const Case kCases[] = {{"not asked", false, {}},
                           {"accepted", true, 1},
                           {"accepted earlier, answer recorded now", true, {}},
                           {"declined", true, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AdsHost h(kMenu);
        if (c.accepted) h.prefs().setInt(prefkeys::kConsent, 1);
        if (c.consentSet) h.prefs().setInt(prefkeys::kConsentSet, *c.consentSet);
        h.start();
        h.host.runFrames(3);
        // Using up both loaded adverts makes the facade load again, so the checks below cover
        // later requests as well as the first ones.
        h.facade().showInterstitial();
        h.facade().showRewardedAd({}, {});
        h.host.runFrames(10);

        // The banner needs one load; the other two kinds need the load at the start and the one
        // that follows their show.
        for (const char* kind : {"banner", "interstitial", "rewarded"})
            EXPECT_GE(h.loads(kind).size(), std::string(kind) == "banner" ? 1u : 2u) << kind;
        for (const auto& r : h.loads()) {
            EXPECT_EQ(r.keyword, "game");
            EXPECT_TRUE(r.childDirected);
            EXPECT_EQ(r.maxContentRating, "G");
            // Comparing the whole map also rules out extras beyond the non-personalised flag.
            EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"npa", "1"}})) << r.kind;
        }
        for (const auto& r : h.ads().records()) EXPECT_FALSE(r.consent) << r.action;
    }
}

TEST(MobAdsNetworkTest, ASecondFacadeDestroysItselfAndTheFirstStays) {
    AdsHost h(kMenu);
    startAccepted(h);
    MobAdsNetwork* first = &h.facade();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(h.state().ads.get(), first);

    // The first facade has to outlive this scene change, while the one placed in the new scene has
    // to be gone within three frames.
    h.host.engine().loadScene("Second Facade");
    h.host.runFrames(3);
    ASSERT_EQ(h.host.engine().activeSceneName(), "Second Facade");
    EXPECT_EQ(h.host.engine().find("Ads Again"), nullptr);
    EXPECT_EQ(&h.facade(), first);
    EXPECT_EQ(h.state().ads.get(), first);
    EXPECT_EQ(first->packageName, "com.example.nest");
    // The package name is logged once by the first facade and never by the second, so the second
    // one removed itself before doing that part of its setup.
    EXPECT_EQ(h.count("Package Name IS :com.example.other"), 0);
    EXPECT_EQ(h.count("Package Name IS :com.example.nest"), 1);

    // Starting again does nothing once the service is ready.
    first->initializeAds();
    h.host.runFrames(2);
    int starts = 0;
    // Adds 1 for each start record, as the comparison converts to 0 or 1.
    for (const auto& r : h.ads().records()) starts += r.action == "start";
    EXPECT_EQ(starts, 1);
}

TEST(MobAdsNetworkTest, InterstitialUnitsAreTakenInTurn) {
    AdsHost h(kMenu);
    startAccepted(h);
    // With the usual gap, the three requests after the first would be skipped and the rotation
    // would stop at the second unit.
    h.facade().interstitialGap = 0;  // every request may show
    // The start loads unit-a, and each of the four shows is followed by one load, which gives five
    // loads: a, b, c, a, b.
    for (int i = 0; i < 4; ++i) {
        h.facade().showInterstitial();
        h.host.runFrames(4);
    }
    EXPECT_EQ(units(h.loads("interstitial")),
              (std::vector<std::string>{"unit-a", "unit-b", "unit-c", "unit-a", "unit-b"}));

    // Failed loads move on to the next unit at once.
    h.ads().setFill(TestAdService::Fill::Never);
    h.ads().clearRecords();
    // The unit-b advert loaded above is still there to show; the load after it continues the turn
    // at unit-c and fails, and so do those that follow.
    h.facade().showInterstitial();
    h.host.runFrames(12);
    auto failed = units(h.loads("interstitial"));
    ASSERT_GE(failed.size(), 4u);
    // Only the first four are compared, because the number of retries within 12 frames is not
    // fixed here.
    EXPECT_EQ(std::vector<std::string>(failed.begin(), failed.begin() + 4),
              (std::vector<std::string>{"unit-c", "unit-a", "unit-b", "unit-c"}));
}

// Every room start asks; the facade shows at most one interstitial in two minutes of play. A
// request inside the gap shows nothing and keeps the loaded advert for the next one.
TEST(MobAdsNetworkTest, InterstitialsShowAtMostOnceInTwoMinutesOfPlay) {
    AdsHost h(kMenu);
    startAccepted(h);
    EXPECT_EQ(h.facade().interstitialGap, 120);
    auto shows = [&h] {
        int n = 0;
        // Counts shows over the whole run, so each step below expects a running total rather than
        // its own share.
        for (const auto& r : h.ads().records()) n += r.action == "show" && r.kind == "interstitial";
        return n;
    };
    auto request = [&h] {
        h.facade().showInterstitial();
        h.host.runFrames(4);  // the test advert closes by itself and the next one loads
    };
    // The gap runs from the last advert shown, not from the last request. After the first show,
    // requests come at about 30, 90 and 121 seconds, and only the last passes 120. Counted from
    // that second show, they come at about 1, 119 and 121 seconds, so again only the last one
    // shows.
    const struct {
        double after;  // seconds of play since the request before
        int shows;     // interstitials shown so far
    } kSteps[] = {{0, 1}, {30, 1}, {60, 1}, {31, 2}, {1, 2}, {118, 2}, {2, 3}};
    for (const auto& step : kSteps) {
        h.host.runFrames(static_cast<int>(step.after * 60));
        request();
        EXPECT_EQ(shows(), step.shows) << "after " << step.after << " s";
    }
    // The other skipped requests report a different number of seconds, so this text appears once.
    EXPECT_EQ(h.count("Interstitial skipped: the last one was shown 30 s ago"), 1);
}

TEST(MobAdsNetworkTest, NoInterstitialUnitsLoadsNothingAndSaysSoOnce) {
    AdsHost h(kPanel);
    h.start();
    h.host.runFrames(2);
    // In this scene the ads wait for an answer, so the panel has to be accepted before the facade
    // starts.
    h.find("Consent").get<ConcentAndPolicy>()->accept();
    h.host.runFrames(5);
    h.facade().showInterstitial();
    h.host.runFrames(5);

    EXPECT_TRUE(h.facade().initialized);
    EXPECT_TRUE(h.loads("interstitial").empty());
    // Both the start and the request above run without a unit, yet the message is logged a single
    // time.
    EXPECT_EQ(h.count("no interstitial unit is set: no interstitial is loaded"), 1);
    EXPECT_EQ(h.loads("banner").size(), 1u);
    EXPECT_EQ(h.loads("rewarded").size(), 1u);
}

// The consent panel stores the answer it is given, and only that; either way the ads stay
// non-personalised.
TEST(MobAdsNetworkTest, ConsentPanelStoresTheAnswer) {
    struct Case {
        const char* name;
        // A pointer to the panel method that stands for the button pressed, so both answers run
        // through the same steps.
        void (ConcentAndPolicy::*answer)();
        int stored;
    };
    const Case kCases[] = {{"accept", &ConcentAndPolicy::accept, 1},
                           {"decline", &ConcentAndPolicy::decline, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AdsHost h(kPanel);
        h.start();
        h.host.runFrames(2);
        EXPECT_TRUE(h.shown("Consent/Panel"));
        EXPECT_TRUE(h.ads().records().empty()) << "nothing starts before the answer";

        (h.find("Consent").get<ConcentAndPolicy>()->*c.answer)();
        h.host.runFrames(3);
        EXPECT_FALSE(h.shown("Consent/Panel"));
        // The default of -1 keeps a missing answer apart from a stored decline, which is 0.
        EXPECT_EQ(h.prefs().getInt(prefkeys::kConsentSet, -1), c.stored);
        ASSERT_FALSE(h.loads().empty());
        EXPECT_FALSE(h.ads().records().front().consent);
        for (const auto& r : h.loads()) EXPECT_EQ(r.extras.at("npa"), "1") << r.kind;
    }
}

TEST(MobAdsNetworkTest, RewardedVideoReportsOneOutcome) {
    struct Case {
        const char* name;
        TestAdService::Fill fill;
        bool closeEarly;
        int success, fails;
    };
    // Closing early is neither a success nor a failure, so both counters stay at 0; a failure
    // means that no video was ready to show.
    const Case kCases[] = {
        {"watched to the end", TestAdService::Fill::Always, false, 1, 0},
        {"closed early", TestAdService::Fill::Always, true, 0, 0},
        {"none ready", TestAdService::Fill::Never, false, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AdsHost h(kPanel);
        // A stored answer lets the ads start without the panel being pressed.
        h.prefs().setInt(prefkeys::kConsentSet, 1);
        h.ads().setFill(c.fill);
        // With 0 the video is still showing two frames later, so the test can close it before any
        // reward; with 3 it ends by itself within the frames run below.
        h.ads().setRewardedFrames(c.closeEarly ? 0 : 3);
        h.start();
        h.host.runFrames(3);
        auto& panel = *h.find("Consent").get<AdsCallingScript>();
        panel.initializeAds();  // already started: only the counters are reset

        size_t loadsBefore = h.loads("rewarded").size();
        panel.showRewardedAd();
        // The outcome comes in later frames, so a caller must not read the counters straight after
        // the call.
        EXPECT_EQ(panel.success, 0) << "the reward never arrives inside the call";
        h.host.runFrames(2);
        if (c.closeEarly) {
            ASSERT_TRUE(h.ads().showing().has_value());
            h.ads().closeShowing();
        }
        h.host.runFrames(8);

        EXPECT_EQ(panel.success, c.success);
        EXPECT_EQ(panel.fails, c.fails);
        EXPECT_EQ(panel.successCount->text(), std::to_string(c.success));
        EXPECT_EQ(panel.failCount->text(), std::to_string(c.fails));
        EXPECT_EQ(h.count("Rewarded ad is not ready yet"), c.fails);
        if (c.fill == TestAdService::Fill::Always) {
            // The count was taken before the show, so the extra load is the one that replaces the
            // used video.
            EXPECT_EQ(h.loads("rewarded").size(), loadsBefore + 1) << "a fresh video follows";
            EXPECT_EQ(h.count("RewardedAdClosed event received"), 1);
        }
    }
}

}  // namespace
}  // namespace tn
