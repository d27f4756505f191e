// The platformer's hint when the child stops: a hand on the stick pushing the way to go, or on
// the jump button where a leap from here gets there; gone when the child acts. A child who does
// only what the hand shows, with one finger, wins the game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/on_screen_controls.h"
#include "washroom_fixture.h"

namespace tn::test {
namespace {

constexpr double kIdle = RoomController::kIdleHintSeconds;
const std::string kHand = "MiniGamePopUp/UI/Hints/controlsHint";
const std::string kStick = "MiniGamePopUp/UI/joystick";
const std::string kJump = "MiniGamePopUp/UI/jumpButton";

// What the hand shows over one whole stroke: a tap on jump (kJumps), a push of the stick to the
// right (1) or left (-1), a tap on the stick's right (2) or left (-2) side; none when it does
// not show.
constexpr int kJumps = 0;
std::optional<int> watchTheHand(Washroom& r) {
    if (!r.shown(kHand)) return std::nullopt;
    const Vec2 stick = r.where(kStick), jump = r.where(kJump);
    const float side = r.at(kStick).get<Joystick>()->radius * kWorldPerCanvasUnit;
    float minX = 1e9f, maxX = -1e9f, nearestStick = 1e9f, nearestJump = 1e9f;
    for (int f = 0; f < int(RoomController::kStrokeSeconds * 60) + 1; ++f) {
        if (!r.shown(kHand)) return std::nullopt;
        const Vec2 at = r.where(kHand);
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        nearestStick = std::min(nearestStick, (at - stick).length());
        nearestJump = std::min(nearestJump, (at - jump).length());
        r.rest();
    }
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (nearestJump < 0.01f && near(minX, maxX)) return kJumps;
    if (near(minX, maxX) && near(std::fabs(minX - stick.x), side)) return minX > stick.x ? 2 : -2;
    if (nearestStick < 0.01f && near(maxX - minX, side)) return maxX > stick.x + 0.01f ? 1 : -1;
    ADD_FAILURE() << "the hand went from x " << minX << " to " << maxX << ", within "
                  << nearestStick << " of the stick and " << nearestJump << " of jump";
    return std::nullopt;
}

TEST(PlatformerHint, ComesAfterTheIdleTimeOnTheStickAndGoesWhenTheChildActs) {
    Washroom r;
    r.openGame();
    Input& input = r.engine.system<Input>();
    r.seconds(kIdle - 0.6);  // the game opened half a second ago
    EXPECT_FALSE(r.shown(kHand));
    r.seconds(0.2);
    ASSERT_TRUE(r.shown(kHand));
    // The first mushroom is up to the right: the germ, looking left, is turned that way first.
    EXPECT_EQ(watchTheHand(r), 2);

    input.setAxis("Horizontal", 1);
    r.rest();
    EXPECT_FALSE(r.shown(kHand)) << "the stick pushed";
    input.setAxis("Horizontal", 0);
    r.frames(2);
    r.seconds(kIdle - 0.2);
    EXPECT_FALSE(r.shown(kHand)) << "the clock starts again once the germ stands";
    r.seconds(0.3);
    ASSERT_TRUE(r.shown(kHand));
    EXPECT_EQ(watchTheHand(r), kJumps) << "turned, a leap from here reaches the shelf";

    input.pressButton("Jump");
    r.rest();
    EXPECT_FALSE(r.shown(kHand)) << "a jump";
    r.seconds(kIdle + 2);
    ASSERT_TRUE(r.shown(kHand));
    r.touch(Washroom::kGame + std::string("cactus#0"));
    EXPECT_FALSE(r.shown(kHand)) << "a heart lost";
    r.seconds(2.5);
    EXPECT_FALSE(r.shown(kHand)) << "nothing while the germ falls and comes back";
    r.seconds(kIdle);
    EXPECT_TRUE(r.shown(kHand)) << "back at the start";
}

// Where the germ stands and looks, what the hand shows: a leap only where one reaches the
// thing, a walk to the spot a leap goes from, a turn before a leap.
TEST(PlatformerHint, ShowsALeapOnlyWhereOneReachesTheNextThing) {
    struct Case {
        const char* where;
        Vec2 at;
        int facing;  // 1 right, -1 left
        int mushroomsTaken;
        int shows;  // as watchTheHand() tells it
    };
    const Case kCases[] = {
        {"on the floor before the first shelf, looking at it", {-4.3f, -1.15f}, 1, 0, kJumps},
        {"on the floor before the first shelf, looking away", {-4.3f, -1.15f}, -1, 0, 2},
        {"on the floor against the first shelf", {-3.88f, -1.15f}, 1, 0, -1},
        {"on the first shelf, right under the edge of the second", {-1.8f, -0.28f}, 1, 1, -1},
        {"on the first shelf, a leap from the second", {-2.6f, -0.28f}, 1, 1, 0},
        {"the last mushroom, down on the floor to the right", {1.3f, 2.17f}, 1, 3, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.where);
        Washroom r;
        r.openGame();
        for (int i = 0; i < c.mushroomsTaken; ++i) {
            r.touch(Washroom::kGame + std::string("mushroom#") + std::to_string(i));
            r.settle();
        }
        Input& input = r.engine.system<Input>();
        input.setAxis("Horizontal", float(c.facing));
        r.rest();
        input.setAxis("Horizontal", 0);
        r.putGerm(c.at);
        r.seconds(kIdle + 0.6);
        EXPECT_EQ(watchTheHand(r), c.shows);
    }
}

// One finger: the stick pushed the way the hand shows for a moment, or jump tapped, and then
// nothing until the hand shows again.
TEST(PlatformerHint, AChildWhoDoesOnlyWhatTheHandShowsWinsTheGame) {
    Washroom r;
    r.openGame();
    Input& input = r.engine.system<Input>();
    int moves = 0;
    for (double t = 0; t < 300 && r.shown("MiniGamePopUp"); t += 0.1) {
        r.seconds(0.1);
        const std::optional<int> shows = watchTheHand(r);
        if (!shows) continue;
        ++moves;
        if (*shows == kJumps) {
            input.pressButton("Jump");
            r.rest();
        } else {
            // A push holds the stick over a moment; a tap on its side lasts two frames.
            input.setAxis("Horizontal", *shows > 0 ? 1.0f : -1.0f);
            r.seconds(std::abs(*shows) == 1 ? 0.3 : 2.0 / 60);
            input.setAxis("Horizontal", 0);
        }
    }
    EXPECT_FALSE(r.shown("MiniGamePopUp")) << moves << " moves";
    EXPECT_EQ(r.room->health.size(), 3u) << "no heart lost";
}

}  // namespace
}  // namespace tn::test
