// The hurdles on their own: made at the spawner's interval, sliding left and expiring, scoring
// once as the ball passes through their gap, and the ball's crash against anything but the
// ground.
#include "tests/rooms/lounge/hurdle_fixtures/hurdle_track.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/content/scene_loader.h"
#include "engine/physics/world_pose.h"

namespace tn::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Runs frames until the controller lists one more hurdle; the game time that took, or a
// negative number when none came within `limit` seconds of real time.
double untilNextHurdle(HurdleTrack& t, double limit = 3) {
    size_t before = t.lounge->instHurdles.size();
    double start = t.engine.time.time;
    double realStart = t.engine.time.unscaledTime;
    // The limit counts unscaled time because game time stands still at a time scale of 0; measured
    // in game time, this loop would never end there.
    while (t.engine.time.unscaledTime - realStart < limit) {
        t.frames(1);
        if (t.lounge->instHurdles.size() > before) return t.engine.time.time - start;
    }
    return -1;
}

// The lounge's own hurdle: its point strip stands behind the post by more than the ball is wide
// and reaches down to the ground, so the ball enters it only once it is past the post (a ball
// that lands on the post crashes first and scores nothing), however low it flies on.
TEST(HurdleContent, TheLoungesHurdleScoresOnlyBehindItsPost) {
    Engine engine;
    std::string error;
    auto scene =
        SceneLoader(TN_CONTENT_DIR).loadFile(TN_CONTENT_DIR "/scenes/3. Lounge Scene.yaml", error);
    ASSERT_TRUE(scene) << error;
    engine.setScene(std::move(scene));
    auto box = [&](const char* path) {
        const Object& o = *engine.find(path);
        return o.get<Collider2D>()->boundsAt(worldPose(o));
    };
    const Bounds post = box("templates/hurdle/post");
    const Bounds strip = box("templates/hurdle/gap");
    const float ball = engine.find("MiniGamePopUp/ball")->get<CircleCollider2D>()->radius();
    EXPECT_TRUE(engine.find("templates/hurdle/gap")->get<Collider2D>()->isTrigger());
    EXPECT_GT(strip.min.x, post.max.x + 2 * ball);
    EXPECT_LE(strip.min.y, post.min.y);
    EXPECT_GT(strip.max.y, post.max.y + 2 * ball);
}

TEST(HurdleSpawner, MakesOneAtOnceThenOneInTheFirstFrameMoreThanMaxTimeLater) {
    HurdleTrack t;
    t.spawner->setEnabled(true);
    // The first hurdle is asked for directly, so the loop below measures only those the timer
    // makes, each from the frame in which the one before it appeared.
    t.spawner->spawnPipe();
    ASSERT_EQ(t.hurdles().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        double interval = untilNextHurdle(t);
        EXPECT_GT(interval, t.spawner->maxTime);
        // The timer is checked once a frame, so a hurdle can come late but not early. The extra
        // 1e-6 absorbs the rounding of summed frame times.
        EXPECT_LE(interval, t.spawner->maxTime + 2 * kFrame + 1e-6);
    }
    std::set<float> heights;
    for (Object* h : t.hurdles()) {
        EXPECT_FLOAT_EQ(h->position().x, PipeSpawner::kAhead) << "the template's Move is off";
        EXPECT_LE(std::abs(h->position().y), t.spawner->height);
        heights.insert(h->position().y);
    }
    EXPECT_EQ(t.hurdles().size(), 4u);
    EXPECT_GT(heights.size(), 1u) << "heights are drawn at random";

    // Stood still, the timer stops with the game.
    t.engine.time.timeScale = 0;
    // A negative result is the helper giving up after 3 seconds of real time.
    EXPECT_LT(untilNextHurdle(t, 3), 0);
}

TEST(HurdleSpawner, TimedHurdlesGoFifteenSecondsAfterTheyAreMadeTheFirstOneStays) {
    HurdleTrack t;
    t.spawner->setEnabled(true);
    t.spawner->spawnPipe();
    // A Ref turns false once its object is destroyed, so it can be tested after the hurdle has
    // expired, where a plain pointer would dangle.
    Ref<Object> first = t.lounge->instHurdles[0];
    ASSERT_GT(untilNextHurdle(t), 0);
    Ref<Object> timed = t.lounge->instHurdles[1];
    // Keeps the timer from making more hurdles during the wait, so the last check can expect
    // exactly one survivor.
    t.spawner->maxTime = 1000;
    // The two waits bracket the expiry: 0.1 seconds before the lifetime ends the timed hurdle is
    // still there, 0.1 seconds after it is gone.
    t.seconds(PipeSpawner::kLifetime - 0.1);
    EXPECT_TRUE(timed);
    t.seconds(0.2);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(first);
    EXPECT_EQ(t.hurdles(), std::vector<Object*>{first.get()});
}

TEST(HurdleSpawner, WithoutATemplateNothingIsMadeAndItIsLogged) {
    HurdleTrack t;
    t.spawner->pipe = {};
    t.spawner->setEnabled(true);
    t.spawner->spawnPipe();
    t.seconds(2.5);
    EXPECT_TRUE(t.lounge->instHurdles.empty());
    EXPECT_THAT(t.log.lines, Contains("no pipe to spawn"));
    // A timer that was never reset would have counted to about 2.5 by now. The bound tells the two
    // apart only while maxTime stays well below that.
    EXPECT_LT(t.spawner->timer, t.spawner->maxTime + 2 * kFrame) << "the interval still restarts";
}

TEST(HurdleMove, SlidesLeftAtItsSpeedOnlyWhileOnAndWhileTheGameRuns) {
    struct Case {
        bool moving;
        double timeScale;
    };
    for (Case c : {Case{true, 1}, Case{false, 1}, Case{true, 0}}) {
        HurdleTrack t;
        t.engine.time.timeScale = c.timeScale;
        Object& h = t.hurdleAt({4, 2}, c.moving);
        t.seconds(1);
        // Only the first case moves, ending at 4 - kHurdleSpeed. With Move off, or with a time
        // scale of 0, the hurdle stays at 4.
        float expected = 4 - (c.moving ? kHurdleSpeed * static_cast<float>(c.timeScale) : 0);
        EXPECT_NEAR(h.position().x, expected, 1e-3) << c.moving << " " << c.timeScale;
        EXPECT_FLOAT_EQ(h.position().y, 2);
    }
}

TEST(HurdleScore, PassingThroughTheGapScoresOncePerHurdle) {
    HurdleTrack t;
    // Setting the flag by hand leaves the spawner off, so the only hurdles are the ones placed
    // here.
    t.run().gameStart = true;
    t.hover(0);
    t.hurdleAt({2, 0});
    t.seconds(2);
    EXPECT_EQ(t.run().score, 1);
    EXPECT_THAT(heard(t.engine), ElementsAre("effect point"));
    // A second hurdle shows that the limit of one point belongs to the hurdle and not to the run.
    t.hurdleAt({2, 0});
    t.seconds(2);
    EXPECT_EQ(t.run().score, 2);
    EXPECT_TRUE(t.run().gameStart) << "the gap is no obstacle";
}

TEST(HurdleCrash, TouchingAnythingButTheGroundEndsTheRun) {
    struct Case {
        const char* what;
        bool hurdleInTheWay;
        bool stillRunning;
    };
    for (Case c : {Case{"landing on the ground", false, true}, Case{"a bar", true, false}}) {
        HurdleTrack t;
        t.run().gameStart = true;
        t.ball->setPosition({0, -1, 0});  // falls back onto the ground
        // The ball has dropped below the gap by the time this hurdle arrives, so it meets a bar
        // instead of passing through.
        if (c.hurdleInTheWay) t.hurdleAt({1.5f, 0});
        t.seconds(1.5);
        EXPECT_EQ(t.run().gameStart, c.stillRunning) << c.what;
        EXPECT_EQ(t.run().score, 0) << c.what;
    }
}

TEST(HurdleScore, TwentyHurdlesOnScreenEachScoreOnceAndKeepTheirPace) {
    HurdleTrack t;
    t.run().gameStart = true;
    t.hover(0);
    std::vector<Object*> hurdles;
    hurdles.reserve(20);
    for (int i = 0; i < 20; ++i) hurdles.push_back(&t.hurdleAt({1 + 0.5f * i, 0.01f * i}));
    t.seconds(5);
    EXPECT_EQ(t.run().score, 20);
    EXPECT_EQ(heard(t.engine).size(), 20u);
    EXPECT_TRUE(t.run().gameStart);
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(hurdles[i]->position().x, 1 + 0.5f * i - kHurdleSpeed * 5, 1e-3) << i;
        EXPECT_FLOAT_EQ(hurdles[i]->position().y, 0.01f * i) << i;
    }
}

}  // namespace
}  // namespace tn::test
