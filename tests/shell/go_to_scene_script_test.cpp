/*
 * Checks the celebration script: a call plays a random clip and a random burst at once, and a
 * cheer follows half a second of game time later. The fixture puts the script beside a sound
 * manager in an engine and steps time by hand. Sounds are read through heard, which also empties
 * the record, so each reading covers only what happened since the last. Bursts are read through
 * takeBursts, which stops them for the same reason.
 */
#include "shell/go_to_scene_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/binding.h"
#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"

namespace tn {
namespace {

using test::heard;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr double kFrame = 1.0 / 60;

class GoToSceneScriptTest : public ::testing::Test {
protected:
    Engine engine;
    SoundManager& sound = test::addSoundManager(engine);
    Object& object = engine.createObject("celebration");
    GoToSceneScript& script = object.add<GoToSceneScript>();

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    Ref<ParticleSystem> makeBurst(const std::string& name) {
        auto& ps = engine.createObject(name).add<ParticleSystem>();
        ps.stop();  // waiting for the celebration, not playing on awake
        // The engine's object holds the particle system; the script's lists only refer to it.
        return &ps;
    }

    void fill() {
        script.audioClipList = test::makeClips({"tada", "fanfare"});
        script.cheerUpSounds = test::makeClips({"yay", "wow"});
        script.effectPS = {makeBurst("confetti"), makeBurst("stars")};
        script.effectPS1 = {makeBurst("balloons"), makeBurst("bubbles")};
    }

    // Stops every burst and says which were playing.
    std::set<std::string> takeBursts() {
        // Both lists are scanned, so a burst drawn from the wrong one shows up too.
        std::set<std::string> playing;
        for (auto* list : {&script.effectPS, &script.effectPS1})
            for (auto& ps : *list)
                if (ps->isEmitting()) {
                    playing.insert(ps->object().name);
                    ps->stop();
                }
        return playing;
    }
};

TEST_F(GoToSceneScriptTest, EachCelebrationDrawsFromItsOwnBurstList) {
    fill();
    struct Case {
        const char* method;
        std::set<std::string> bursts;
    };
    const Case kCases[] = {{"playSound", {"confetti", "stars"}},
                           {"playSound1", {"balloons", "bubbles"}}};
    for (const Case& c : kCases) {
        std::set<std::string> clips, bursts;
        // If the two entries are equally likely, 60 draws miss one of them with a chance of about
        // 2 to the power of -59. No frame runs in this loop, so the delayed cheers stay pending
        // and each call is heard as exactly one sound.
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(invokeMethod(object, "GoToSceneScript", c.method));
            auto events = heard(engine);
            ASSERT_EQ(events.size(), 1u) << c.method;
            clips.insert(events[0]);
            auto played = takeBursts();
            ASSERT_EQ(played.size(), 1u) << c.method;
            bursts.insert(*played.begin());
        }
        EXPECT_EQ(clips, (std::set<std::string>{"effect tada", "effect fanfare"})) << c.method;
        EXPECT_EQ(bursts, c.bursts) << c.method;
    }
}

TEST_F(GoToSceneScriptTest, CheerFollowsHalfASecondOfGameTimeLater) {
    fill();
    script.playSound();
    heard(engine);
    frames(27);  // 0.45 s
    EXPECT_THAT(heard(engine), IsEmpty());
    frames(6);  // 0.55 s
    auto cheers = heard(engine);
    ASSERT_EQ(cheers.size(), 1u);
    EXPECT_THAT(cheers[0], ::testing::AnyOf("effect yay", "effect wow"));
    // Another full second stays silent: one celebration brings one cheer.
    frames(60);
    EXPECT_THAT(heard(engine), IsEmpty());
}

TEST_F(GoToSceneScriptTest, CheerWaitsWhileTimeStandsStill) {
    fill();
    script.playSound1();
    heard(engine);
    // With the scale at 0, 120 frames are two seconds of real time but no game time. The 31 frames
    // after it add up to 0.517 s, just past the half second.
    engine.time.timeScale = 0;
    frames(120);
    EXPECT_THAT(heard(engine), IsEmpty());
    engine.time.timeScale = 1;
    frames(31);
    EXPECT_EQ(heard(engine).size(), 1u);
}

TEST_F(GoToSceneScriptTest, EmptyListsPlayNothingAndSaySo) {
    test::LogCapture log;
    script.playSound();
    script.playSound1();
    script.cheerSound();
    frames(60);
    EXPECT_THAT(heard(engine), IsEmpty());
    // Seven lines: each celebration reports its clip list and its burst list, and cheerUpSounds is
    // reported three times, once by the direct call and twice by the delayed cheers. The direct
    // report comes before the delayed ones, so order is left open.
    EXPECT_THAT(log.lines, UnorderedElementsAre("audioClipList is empty", "effectPS is empty",
                                                "audioClipList is empty", "effectPS1 is empty",
                                                "cheerUpSounds is empty", "cheerUpSounds is empty",
                                                "cheerUpSounds is empty"));
}

TEST_F(GoToSceneScriptTest, AnEmptyListDoesNotHoldBackTheRest) {
    // The clip list stays empty here, yet the burst and the later cheer must still come.
    script.effectPS = {makeBurst("confetti")};
    script.cheerUpSounds = test::makeClips({"yay"});
    script.playSound();
    EXPECT_THAT(heard(engine), IsEmpty());
    EXPECT_THAT(takeBursts(), ElementsAre("confetti"));
    frames(31);
    EXPECT_THAT(heard(engine), ElementsAre("effect yay"));
}

}  // namespace
}  // namespace tn
