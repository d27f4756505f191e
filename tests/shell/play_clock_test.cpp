#include "shell/play_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/services.h"
#include "shell/pref_keys.h"

namespace tn {
namespace {

constexpr std::int64_t kNoon = 1'800'000'000;  // a wall-clock second of 2027

// One run of the game: an engine, its clock on the wall's `now` and the preferences at `file`
// (in memory when empty).
struct GameRun {
    explicit GameRun(std::int64_t& now, const std::string& file = "") {
        engine.system<Services>().setPrefs(file.empty() ? std::make_unique<Preferences>()
                                                        : std::make_unique<Preferences>(file));
        clock().wallClock = [&now] { return now; };
    }
    PlayClock& clock() { return engine.system<PlayClock>(); }
    Preferences& prefs() { return engine.system<Services>().prefs(); }
    // Plays `seconds` in frames of a second, the wall clock going with them.
    void play(std::int64_t& now, int seconds, bool inBackground = false) {
        for (int i = 0; i < seconds; ++i) {
            ++now;
            clock().count(1, inBackground);
        }
    }

    Engine engine;
};

class PlayClockTest : public ::testing::Test {
protected:
    std::int64_t now = kNoon;
};

TEST_F(PlayClockTest, OffCountsNothingAndWritesNothing) {
    GameRun run(now);
    run.play(now, 3600);
    EXPECT_EQ(run.clock().secondsLeft(), std::nullopt);
    EXPECT_FALSE(run.clock().timeUp());
    EXPECT_FALSE(run.prefs().hasKey(prefkeys::kPlayTimeUsed));
}

// Real seconds count up to the limit; what was used is written every 15 s and when the time is
// up, so a kill loses little.
TEST_F(PlayClockTest, CountsToTheLimitAndKeepsWhatWasUsed) {
    GameRun run(now);
    run.prefs().setInt(prefkeys::kPlayTime, 10);
    EXPECT_EQ(run.clock().secondsLeft(), 600);
    run.play(now, 14);
    EXPECT_EQ(run.prefs().getInt(prefkeys::kPlayTimeUsed), 0);
    run.play(now, 1);
    EXPECT_EQ(run.prefs().getInt(prefkeys::kPlayTimeUsed), 15);
    EXPECT_EQ(run.prefs().getInt(prefkeys::kPlayTimeLast), now / 60);
    run.play(now, 584);
    EXPECT_EQ(run.clock().secondsLeft(), 1);
    EXPECT_FALSE(run.clock().timeUp());
    run.play(now, 1);
    EXPECT_TRUE(run.clock().timeUp());
    EXPECT_EQ(run.prefs().getInt(prefkeys::kPlayTimeUsed), 600);
}

// In the background nothing counts, and what was played is written at once: a phone may end
// the app there without a word.
TEST_F(PlayClockTest, TheBackgroundStopsTheCountAndSaves) {
    GameRun run(now);
    run.prefs().setInt(prefkeys::kPlayTime, 20);
    run.play(now, 7);
    run.play(now, 300, true);
    EXPECT_EQ(run.clock().secondsLeft(), 1200 - 7);
    EXPECT_EQ(run.prefs().getInt(prefkeys::kPlayTimeUsed), 7);
}

// The rest stops the count; the grown-up's "play on" gives the period's time again from then,
// however far the last step ran over.
TEST_F(PlayClockTest, RestingStopsTheCountAndPlayOnGivesTheTimeAgain) {
    GameRun run(now);
    run.prefs().setInt(prefkeys::kPlayTime, 10);
    run.play(now, 640);
    run.clock().rest();
    run.play(now, 100);
    EXPECT_EQ(run.clock().secondsLeft(), -40);
    run.clock().playOn();
    EXPECT_FALSE(run.clock().resting());
    EXPECT_EQ(run.clock().secondsLeft(), 600);
    EXPECT_EQ(run.prefs().getInt(prefkeys::kPlayTimeUsed), 0);
}

// A quit and a new start go on with the time that was left; an hour away starts a new period.
// A clock put back (the last play in the future) is no break.
TEST_F(PlayClockTest, ANewStartKeepsTheTimeLeftUntilAnHourAway) {
    const std::string file =
        (std::filesystem::temp_directory_path() / "tn_play_clock_prefs.txt").string();
    const struct {
        const char* what;
        std::int64_t away;  // seconds between the quit and the new start
        double left;
    } kCases[] = {
        {"straight back", 5, 300},
        {"59 minutes away", 59 * 60LL, 300},
        {"an hour away", 61 * 60LL, 600},
        {"the clock put back a day", -24 * 3600LL, 300},
    };
    for (const auto& c : kCases) {
        std::filesystem::remove(file);
        now = kNoon;
        {
            GameRun first(now, file);
            first.prefs().setInt(prefkeys::kPlayTime, 10);
            first.play(now, 300);
            first.play(now, 1, true);  // the app goes to the background, then ends
        }
        now += c.away;
        GameRun second(now, file);
        EXPECT_EQ(second.clock().secondsLeft(), c.left) << c.what;
    }
    std::filesystem::remove(file);
}

// An older store has no play keys, and a value another writer puts in (the test driver) is
// taken up at once; a limit beyond a day is held to a day, a negative one is off.
TEST_F(PlayClockTest, OutsideWritesAreTakenUp) {
    GameRun run(now);
    run.prefs().setInt(prefkeys::kPlayTime, 30);
    run.play(now, 20);
    run.prefs().setInt(prefkeys::kPlayTimeUsed, 1790);
    EXPECT_EQ(run.clock().secondsLeft(), 10);
    run.play(now, 10);
    EXPECT_TRUE(run.clock().timeUp());
    run.prefs().setInt(prefkeys::kPlayTime, 100000);
    EXPECT_EQ(run.clock().limitMinutes(), PlayClock::kMostMinutes);
    run.prefs().setInt(prefkeys::kPlayTime, -5);
    EXPECT_EQ(run.clock().secondsLeft(), std::nullopt);
}

}  // namespace
}  // namespace tn
