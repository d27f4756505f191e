/*
 * Drives a SoundManager through its public calls and judges it by the events its two audio sources
 * leave behind, read as short strings with heard(). Effects go to one source and loops to the
 * other, which is why they can sound together. Reading the events also empties them, so each check
 * covers just what happened since the previous read.
 */
#include "shell/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"

namespace tn {
namespace {

using test::heard;
using test::makeClip;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundManagerTest : public ::testing::Test {
protected:
    Engine engine;
    SoundManager& sound = test::addSoundManager(engine);
};

TEST_F(SoundManagerTest, EffectsOverlapAndLeaveTheLoopAlone) {
    sound.playLoop(makeClip("mopping"));
    // Discards the event of the loop's start, so that the next read holds the two effects alone.
    heard(engine);
    sound.playEffect(makeClip("click"));
    sound.playEffect(makeClip("pop"));
    EXPECT_THAT(heard(engine), ElementsAre("effect click", "effect pop"));
    EXPECT_TRUE(sound.loopSource->isPlaying());
    EXPECT_EQ(sound.loopSource->clip()->name, "mopping");
}

TEST_F(SoundManagerTest, OneLoopTheLastCallerWinsAndAnyStopEndsIt) {
    sound.playLoop(makeClip("mopping"));
    sound.playLoop(makeClip("brushing"));
    // The second loop replaces the first without a stopLoop event in between.
    EXPECT_THAT(heard(engine), ElementsAre("loop mopping", "loop brushing"));
    EXPECT_EQ(sound.loopSource->clip()->name, "brushing");

    sound.stopLoop();
    // The event still names the clip that was playing, although the source has let go of it by the
    // time of the null check below.
    EXPECT_THAT(heard(engine), ElementsAre("stopLoop brushing"));
    EXPECT_FALSE(sound.loopSource->isPlaying());
    EXPECT_EQ(sound.loopSource->clip(), nullptr);

    // The same clip again starts from the beginning.
    ClipRef sponging = makeClip("sponging");
    sound.playLoop(sponging);
    sound.playLoop(sponging);
    EXPECT_THAT(heard(engine), ElementsAre("loop sponging", "loop sponging"));
}

TEST_F(SoundManagerTest, CheerPicksEveryClipOfTheListInTime) {
    sound.arrayOfCheerUps = test::makeClips({"yay", "wow", "great"});
    std::set<std::string> cheers;
    // With three clips picked evenly, the chance that 100 cheers miss one of them is far below one
    // in a million million.
    for (int i = 0; i < 100; ++i) {
        sound.playCheer();
        auto events = heard(engine);
        // One cheer must give exactly one event; the ASSERT also guards the events[0] below.
        ASSERT_EQ(events.size(), 1u);
        cheers.insert(events[0]);
    }
    EXPECT_EQ(cheers, (std::set<std::string>{"effect yay", "effect wow", "effect great"}));
}

TEST_F(SoundManagerTest, CheerWithNoClipsPlaysNothingAndSaysSo) {
    test::LogCapture log;
    sound.playCheer();
    EXPECT_THAT(heard(engine), IsEmpty());
    EXPECT_THAT(log.lines, ElementsAre("arrayOfCheerUps is empty"));
}

TEST_F(SoundManagerTest, InstanceNamesTheNewestLiveService) {
    EXPECT_EQ(SoundManager::instance.get(), &sound);
    SoundManager& newer = test::addSoundManager(engine);
    EXPECT_EQ(SoundManager::instance.get(), &newer);
    engine.destroy(newer.object());
    engine.frame(1.0 / 60);
    // As with the fader, the older service is alive but does not become the instance again.
    EXPECT_EQ(SoundManager::instance.get(), nullptr);
}

}  // namespace
}  // namespace tn
