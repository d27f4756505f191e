/*
 * Drives the ad service one frame at a time and compares the exact order of what comes out of it.
 * A test creates an ad, hooks it up with listen(), calls load() or show(), and then pump() lets
 * the service deliver. Frame markers and ad events go into the same list, so one comparison proves
 * both which events came and in which pump. State such as showing() and bannerVisible() changes
 * within the call itself, while callbacks wait for a pump, and the tests check the two separately.
 */
#include "engine/services/test_ad_service.h"

#include <gtest/gtest.h>

#include "tests/engine/services/log_capture.h"

namespace tn {
namespace {

using Fill = TestAdService::Fill;
using Lines = std::vector<std::string>;

class TestAdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads the member on each call, so records() carries the frame current at the
        // time of the recorded call. Services created inside a test's case loop are not given this
        // clock; there `frame` just numbers the markers.
        service->setClock([this] { return frame; });
    }

    // One engine frame: the frame number advances, then the service delivers.
    void pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            // The marker goes in before the service delivers, so whatever follows "pump 3" in the
            // list was delivered by pump 3.
            events.push_back("pump " + std::to_string(frame));
            service->pump();
        }
    }

    // Writes every event of the ad into `events` as "<unit> <event>".
    void listen(Ad& ad) {
        // The unit id is copied into the lambda, and each handler copies the lambda, so no handler
        // refers back to the ad it is stored in.
        auto note = [this, unit = ad.unitId()](const std::string& what) {
            events.push_back(unit + " " + what);
        };
        ad.onLoaded = [note] { note("loaded"); };
        ad.onFailedToLoad = [note](const std::string& why) { note("failedToLoad " + why); };
        ad.onOpened = [note] { note("opened"); };
        ad.onClosed = [note] { note("closed"); };
        // Banners have neither of the next two handlers, so the casts decide what gets hooked up;
        // a rewarded ad passes both and gets all six.
        if (auto* full = dynamic_cast<FullScreenAd*>(&ad))
            full->onFailedToShow = [note](const std::string& why) { note("failedToShow " + why); };
        if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad))
            rewarded->onRewarded = [note](const std::string& type, double amount) {
                note("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
            };
    }

    std::shared_ptr<TestAdService> service = TestAdService::create();
    std::int64_t frame = 0;
    Lines events;
    test::LogCapture log;
};

TEST_F(TestAdServiceTest, InitializeCompletesOnTheNextPumpOnce) {
    service->initialize([this] { events.push_back("started"); });
    EXPECT_TRUE(events.empty());
    // The second pump shows that the callback is not repeated.
    pump(2);
    EXPECT_EQ(events, (Lines{"pump 1", "started", "pump 2"}));
}

// Nothing arrives inside the call that caused it, and what a callback causes waits a pump.
TEST_F(TestAdServiceTest, EventsArriveOnlyFromALaterPump) {
    auto ad = service->createInterstitial("i1");
    listen(*ad);
    ad->onLoaded = [&] {
        events.push_back("i1 loaded");
        ad->show();
    };
    ad->onClosed = [&] {
        // The way the game replaces a used ad: drop its own handler and load a fresh one.
        events.push_back("i1 closed");
        ad->onClosed = nullptr;
        auto next = service->createInterstitial("i2");
        listen(*next);
        next->load({});
        ad = next;
    };
    // The chain takes one pump per link: load is answered in pump 1, the show() made in that
    // callback opens in pump 2, the ad closes in pump 3, and the replacement loaded in the close
    // handler arrives in pump 4.
    ad->load({});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->isLoaded());
    pump(4);
    EXPECT_EQ(events, (Lines{"pump 1", "i1 loaded", "pump 2", "i1 opened", "pump 3", "i1 closed",
                             "pump 4", "i2 loaded"}));
}

TEST_F(TestAdServiceTest, LoadsEndAfterTheLatencyWithTheFill) {
    struct Case {
        Fill fill;
        int latency;
        int endsAtPump;
        std::string event;
    };
    const Case cases[] = {
        {Fill::Always, 1, 1, "u loaded"},
        {Fill::Always, 3, 3, "u loaded"},
        {Fill::Always, 0, 1, "u loaded"},  // never within the call itself
        {Fill::Never, 1, 1, "u failedToLoad no fill"},
        {Fill::Never, 2, 2, "u failedToLoad no fill"},
    };
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(adKindName(kind)) + " latency " + std::to_string(c.latency));
            // A fresh service for each case keeps fill, latency and a banner left visible from
            // leaking into the next one.
            service = TestAdService::create();
            frame = 0;
            events.clear();
            service->setFill(c.fill);
            service->setLatency(c.latency);
            // The create calls return different pointer types, so each branch is converted to the
            // common base to give the conditional a single type.
            std::shared_ptr<Ad> ad = kind == AdKind::Banner
                                         ? std::shared_ptr<Ad>(service->createBanner("u"))
                                     : kind == AdKind::Interstitial
                                         ? std::shared_ptr<Ad>(service->createInterstitial("u"))
                                         : std::shared_ptr<Ad>(service->createRewarded("u"));
            listen(*ad);
            ad->load({});
            // Stops one pump short of the end. With latency 3 this runs pumps 1 and 2 and the ad
            // must still be loading; with an end at pump 1 it runs none.
            pump(c.endsAtPump - 1);
            EXPECT_EQ(ad->state(), AdState::Loading);
            // Covers the pump that ends the load and one more, which would reveal a repeated
            // event. For latency 3 the list is pumps 1 to 4 with the event after "pump 3".
            pump(2);
            Lines expected;
            for (int p = 1; p <= c.endsAtPump + 1; ++p) {
                expected.push_back("pump " + std::to_string(p));
                if (p == c.endsAtPump) expected.push_back(c.event);
            }
            EXPECT_EQ(events, expected);
            EXPECT_EQ(ad->state(),
                      c.fill == Fill::Always ? AdState::Loaded : AdState::FailedToLoad);
            // A banner becomes visible by loading, without a show() call; the full-screen kinds
            // must not affect this flag.
            EXPECT_EQ(service->bannerVisible(), kind == AdKind::Banner && c.fill == Fill::Always);
        }
    }
}

TEST_F(TestAdServiceTest, InterstitialShowsForItsFramesOrUntilClosed) {
    auto ad = service->createInterstitial("i");
    listen(*ad);
    ad->load({});
    pump();
    ad->show();
    // The ad counts as showing from the call on, although its "opened" event waits for the next
    // pump.
    ASSERT_TRUE(service->showing());
    EXPECT_EQ(service->showing()->kind, AdKind::Interstitial);
    EXPECT_EQ(service->showing()->unit, "i");
    EXPECT_EQ(service->showing()->framesLeft, 2);
    pump();
    EXPECT_EQ(service->showing()->framesLeft, 1);
    pump();
    EXPECT_FALSE(service->showing());
    EXPECT_FALSE(ad->isLoaded());  // shown once per load
    EXPECT_EQ(events, (Lines{"pump 1", "i loaded", "pump 2", "i opened", "pump 3", "i closed"}));

    events.clear();
    // Zero frames means no end of its own: framesLeft stays at -1 however many pumps pass, until
    // closeShowing() is called.
    service->setInterstitialFrames(0);
    ad->load({});
    pump();
    ad->show();
    pump(5);
    ASSERT_TRUE(service->showing());
    EXPECT_EQ(service->showing()->framesLeft, -1);
    service->closeShowing();
    EXPECT_FALSE(service->showing());
    // closeShowing() frees the screen at once, but the "closed" event still needs this pump,
    // number 10.
    pump();
    EXPECT_EQ(events, (Lines{"pump 4", "i loaded", "pump 5", "i opened", "pump 6", "pump 7",
                             "pump 8", "pump 9", "pump 10", "i closed"}));
}

TEST_F(TestAdServiceTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        int frames;
        int closeAfterPumps;  // -1: not closed by the player
        Lines expected;
    };
    // Frames count from the pump that opens the ad. It is shown after pump 1 and opens in pump 2,
    // so a length of 1 ends in pump 3 and a length of 3 in pump 5. The reward comes just before
    // "closed", and only if the video ran out by itself.
    const Case cases[] = {
        {"watched",
         1,
         -1,
         {"pump 2", "r opened", "pump 3", "r rewarded reward 1", "r closed", "pump 4", "pump 5"}},
        {"watched, long",
         3,
         -1,
         {"pump 2", "r opened", "pump 3", "pump 4", "pump 5", "r rewarded reward 1", "r closed"}},
        {"closed early", 3, 2, {"pump 2", "r opened", "pump 3", "pump 4", "r closed", "pump 5"}},
        {"closed before it opened",
         3,
         0,
         {"pump 2", "r opened", "r closed", "pump 3", "pump 4", "pump 5"}},
        {"waits for the player",
         0,
         3,
         {"pump 2", "r opened", "pump 3", "pump 4", "pump 5", "r closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service = TestAdService::create();
        frame = 0;
        service->setRewardedFrames(c.frames);
        auto ad = service->createRewarded("r");
        ad->load({});
        pump();
        // Listening starts after the load, so the expected lists begin with pump 2 and hold no
        // "loaded".
        listen(*ad);
        events.clear();
        ad->show();
        for (int p = 0; p < 4; ++p) {
            // The close comes before the pump of the same turn: 2 closes after pumps 2 and 3, and
            // "closed" arrives in pump 4. With 0 both "opened" and "closed" arrive in pump 2. The
            // value -1 matches no turn.
            if (p == c.closeAfterPumps) service->closeShowing();
            pump();
        }
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(service->showing());
    }
}

TEST_F(TestAdServiceTest, ShowFailsLaterWhenNotLoadedOrAnotherAdIsUp) {
    // Keeps the first ad on screen for the rest of the test, so the second one's show() is sure to
    // collide with it.
    service->setInterstitialFrames(0);
    auto first = service->createInterstitial("a");
    auto second = service->createRewarded("b");
    listen(*first);
    listen(*second);
    second->show();  // not loaded yet
    EXPECT_EQ(events, Lines{});
    first->load({});
    second->load({});
    pump();
    first->show();
    second->show();
    pump();
    // Within one pump, events come in the order of the calls that caused them: the early show()
    // fails first, then the two loads end in turn.
    EXPECT_EQ(events, (Lines{"pump 1", "b failedToShow ad not loaded", "a loaded", "b loaded",
                             "pump 2", "a opened", "b failedToShow another ad is showing"}));
    EXPECT_EQ(service->showing()->unit, "a");
    EXPECT_TRUE(second->isLoaded());  // still ready for a later show
}

TEST_F(TestAdServiceTest, DestroyedAdsHearNothingAndIgnoreCalls) {
    auto loading = service->createInterstitial("loading");
    auto shown = service->createRewarded("shown");
    listen(*loading);
    listen(*shown);
    service->setRewardedFrames(2);
    shown->load({});
    pump();
    // Leaves one ad with a load under way and the other with an unopened show, so destroy() has to
    // drop both kinds of pending event.
    loading->load({});
    shown->show();
    loading->destroy();
    shown->destroy();
    EXPECT_FALSE(service->showing());
    // Four pumps are more than the load or the two-frame video would have needed, so a late event
    // would appear here.
    pump(4);
    EXPECT_EQ(events, (Lines{"pump 1", "shown loaded", "pump 2", "pump 3", "pump 4", "pump 5"}));

    // Clears earlier lines so that the count below covers just the two ignored calls, one line
    // each.
    log.lines.clear();
    shown->load({});
    shown->show();
    pump();
    EXPECT_EQ(shown->state(), AdState::Destroyed);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(TestAdServiceTest, BannerVisibilityFollowsShowAndHide) {
    auto banner = service->createBanner("b");
    banner->hide();  // hidden before it loads: stays hidden once loaded
    banner->load({});
    pump();
    EXPECT_EQ(banner->state(), AdState::Loaded);
    EXPECT_FALSE(service->bannerVisible());
    // Visibility changes in the call itself; no pump runs between here and the end of the test.
    banner->show();
    EXPECT_TRUE(service->bannerVisible());
    banner->hide();
    EXPECT_FALSE(banner->isVisible());
    banner->show();
    banner->destroy();
    EXPECT_FALSE(service->bannerVisible());
}

TEST_F(TestAdServiceTest, RecordsEveryCallWithTheConsentOfItsTime) {
    AdRequest request{"game", {{"npa", "1"}}, true, "G"};
    auto banner = service->createBanner("ban");
    auto rewarded = service->createRewarded("rew");
    service->initialize(nullptr);
    pump();
    banner->load(request);
    // Switched between the two loads, so the first record must keep false and the later ones carry
    // true. A record holds the consent of its call, not the latest value.
    service->setPartnerConsent(true);
    rewarded->load({"game", {}, true, "G"});
    pump();
    banner->hide();
    rewarded->show();
    banner->show();
    banner->destroy();

    using R = TestAdService::Record;
    // Creating an ad leaves no record. The request fields are filled in for loads alone; hide,
    // show and destroy leave them empty even though the banner was loaded with a request.
    const std::vector<R> expected = {
        {0, "start", "", "", "", {}, false, false, ""},
        {1, "load", "banner", "ban", "game", {{"npa", "1"}}, false, true, "G"},
        {1, "load", "rewarded", "rew", "game", {}, true, true, "G"},
        {2, "hide", "banner", "ban", "", {}, true, false, ""},
        {2, "show", "rewarded", "rew", "", {}, true, false, ""},
        {2, "show", "banner", "ban", "", {}, true, false, ""},
        {2, "destroy", "banner", "ban", "", {}, true, false, ""},
    };
    EXPECT_EQ(service->records(), expected);
    service->clearRecords();
    EXPECT_TRUE(service->records().empty());
}

TEST_F(TestAdServiceTest, AdOutlivingItsServiceIgnoresCalls) {
    auto ad = service->createRewarded("r");
    // Drops the fixture's reference to the service while the ad is still held. Both calls below
    // must then leave the state at New and log one line each.
    service.reset();
    ad->load({});
    ad->show();
    EXPECT_EQ(ad->state(), AdState::New);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace tn
