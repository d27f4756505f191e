/*
 * Runs the menu scene headless and checks how the privacy pop-up, the stored consent and the ad
 * requests fit together. Each test builds its own `AdsHost`, writes preferences before `start()`
 * to stand for an earlier run, then steps frames by hand and reads back visible objects,
 * preferences and recorded ad calls. The last test follows the privacy page through the parental
 * gate to the platform's event list.
 */
#include "ads/ads_script.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_source.h"
#include "shell/parental_gate.h"
#include "shell/pref_keys.h"
#include "tests/ads/ads_fixture.h"

namespace tn {
namespace {

using test::AdsHost;

constexpr const char* kMenu = "1. MainMenu Scene";
// Frames in one second of play; the tests count time in frames, so waits are multiples of this.
constexpr int kSecond = 60;

float volume(AdsHost& h, const char* path) {
    return h.find(path).get<AudioSource>()->volume();
}
AdsScript& menu(AdsHost& h) {
    return *h.find("Menu").get<AdsScript>();
}

TEST(AdsScriptTest, FirstRunAsksUntilAcceptedPausedAndSilenced) {
    AdsHost h(kMenu);
    h.start();
    // 55 frames stay short of the one-second wait and the 10 below bring the count to 65, so the
    // delay is checked from both sides.
    h.host.runFrames(kSecond - 5);
    EXPECT_FALSE(h.shown("PopUp")) << "the pop-up waits a second";
    EXPECT_FALSE(h.shown("Play"));
    h.host.runFrames(10);

    ASSERT_TRUE(h.shown("PopUp"));
    EXPECT_FALSE(h.shown("Exit"));
    EXPECT_FALSE(h.shown("Website"));
    EXPECT_EQ(h.host.engine().time.timeScale, 0);
    // Only the effect sources fall silent, and they return to 0.5 after the answer; the music and
    // `SoundManager` keep their volume throughout.
    EXPECT_FLOAT_EQ(volume(h, "Click"), 0);
    EXPECT_FLOAT_EQ(volume(h, "Birds"), 0);
    EXPECT_FLOAT_EQ(volume(h, "BGMusic"), 0.9f);
    EXPECT_FLOAT_EQ(volume(h, "SoundManager"), 0.7f);
    // Unanswered: the service started without partner consent, every request non-personalised.
    EXPECT_FALSE(h.prefs().hasKey(prefkeys::kConsentSet));
    ASSERT_FALSE(h.loads().empty());
    for (const auto& r : h.loads()) EXPECT_EQ(r.extras.at("npa"), "1") << r.kind;
    EXPECT_FALSE(h.ads().records().front().consent);

    // Frames go on running while the time scale is 0, so this would catch a pop-up that closes on
    // a timer.
    h.host.runFrames(5 * kSecond);
    EXPECT_TRUE(h.shown("PopUp")) << "nothing but the answer closes it";

    menu(h).privacyPolicyPopUpButtonPressed();
    EXPECT_FALSE(h.shown("PopUp"));
    EXPECT_TRUE(h.shown("Play"));
    EXPECT_TRUE(h.shown("Rate"));
    EXPECT_FALSE(h.shown("Settings")) << "it was hidden before the pop-up";
    EXPECT_TRUE(h.shown("Exit"));
    EXPECT_TRUE(h.shown("Website"));
    EXPECT_EQ(h.host.engine().time.timeScale, 1);
    EXPECT_FLOAT_EQ(volume(h, "Click"), 0.5f);
    EXPECT_FLOAT_EQ(volume(h, "Birds"), 0.5f);
    EXPECT_FLOAT_EQ(volume(h, "BGMusic"), 0.9f);
    EXPECT_EQ(h.prefs().getInt(prefkeys::kConsent), 1);
    EXPECT_EQ(h.prefs().getInt(prefkeys::kConsentSet), 1);

    // An accept tap is no parent's verifiable consent: requests stay non-personalised.
    h.ads().clearRecords();
    // With the records cleared, this one call must account for exactly one load, made after the
    // answer was stored.
    h.facade().loadBanner();
    ASSERT_EQ(h.loads().size(), 1u);
    EXPECT_EQ(h.loads()[0].extras.at("npa"), "1");
    EXPECT_FALSE(h.loads()[0].consent);
}

// The online start records consent only from an earlier answer, never by itself.
TEST(AdsScriptTest, StartRecordsConsentOnlyFromAnAnswer) {
    // An empty optional means the key is absent, which differs from a stored 0: absent is
    // unanswered, 0 is declined.
    struct Case {
        const char* name;
        bool offline;
        std::optional<int> consent, consentSet;  // stored before the start
        std::optional<int> consentSetAfter;
        bool popUp, serviceStarted;
    };
    const Case kCases[] = {
        {"first run online", false, {}, {}, {}, true, true},
        {"first run offline", true, {}, {}, {}, true, false},
        {"accepted earlier, online", false, 1, {}, 1, false, true},
        {"accepted earlier, offline", true, 1, {}, {}, false, false},
        {"declined partner ads", false, 1, 0, 0, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AdsHost h(kMenu, c.offline);
        if (c.consent) h.prefs().setInt(prefkeys::kConsent, *c.consent);
        if (c.consentSet) h.prefs().setInt(prefkeys::kConsentSet, *c.consentSet);
        h.start();
        h.host.runFrames(2 * kSecond);

        std::optional<int> after;
        // `getInt` alone could not tell a missing key from a stored value, so the key is looked up
        // first and `after` stays empty without it.
        if (h.prefs().hasKey(prefkeys::kConsentSet))
            after = h.prefs().getInt(prefkeys::kConsentSet);
        EXPECT_EQ(after, c.consentSetAfter);
        EXPECT_EQ(h.shown("PopUp"), c.popUp);
        EXPECT_EQ(h.shown("Play"), !c.popUp);
        EXPECT_EQ(h.state().flags.mobAdsInitialized, c.serviceStarted);
        // `showAds` follows the connection alone: it is set online even while the pop-up is still
        // unanswered.
        EXPECT_EQ(h.state().flags.showAds, !c.offline);
        EXPECT_EQ(h.loads().empty(), !c.serviceStarted);
        for (const auto& r : h.loads()) EXPECT_EQ(r.extras.at("npa"), "1") << r.kind;
    }
}

TEST(AdsScriptTest, PrivacyPageOpensOnlyPastTheParentalGate) {
    AdsHost h(kMenu);
    // A stored acceptance keeps the pop-up away, so the menu's buttons can be used straight after
    // the start.
    h.prefs().setInt(prefkeys::kConsent, 1);
    h.start();
    h.host.runFrames(2);
    auto& gate = *h.find("Gate").get<ParentalGate>();
    auto opened = [&] { return h.host.platform().events().size(); };

    auto enter = [&](const std::string& digits) {
        for (char d : digits) gate.digit(d - '0');
        gate.confirm();
    };

    menu(h).websiteButtonPressed();
    ASSERT_TRUE(gate.isOpen());
    EXPECT_EQ(opened(), 0u);
    std::string wrong = gate.rightAnswer();
    // Changes only the first digit, with 9 wrapping to 0, so the answer keeps its length and is
    // surely wrong: "42" becomes "52", "95" becomes "05".
    wrong[0] = wrong[0] == '9' ? '0' : static_cast<char>(wrong[0] + 1);
    enter(wrong);
    EXPECT_EQ(opened(), 0u) << "a wrong answer opens nothing";

    h.host.runFrames(31 * 60);  // the check rests after a wrong answer
    menu(h).websiteButtonPressed();
    // The answer is read again after reopening, so the test does not rely on the gate repeating
    // its earlier question.
    enter(gate.rightAnswer());
    ASSERT_EQ(opened(), 1u);
    EXPECT_EQ(h.host.platform().events()[0].url, "https://example.org/privacy");
}

}  // namespace
}  // namespace tn
