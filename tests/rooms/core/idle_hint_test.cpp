// The hand shown when the child stops: after the idle time with nothing held, beside the thing
// the step asks for; gone with progress, not with a stray tap.
#include "engine/content/scene_loader.h"
#include "engine/render/render_system.h"
#include "tests/rooms/core/room_fixture.h"

namespace tn::test {
namespace {

constexpr double kIdle = RoomController::kIdleHintSeconds;

bool handShown(FixtureRoom& r) {
    return r.at("Hints/idleHint").activeSelf();
}

TEST(IdleHint, ComesAfterTheIdleTimeAndGoesWithAPickNotWithAStrayTap) {
    FixtureRoom r;
    r.seconds(kIdle - 0.1);
    EXPECT_FALSE(handShown(r));
    r.seconds(0.2);
    ASSERT_TRUE(handShown(r));

    r.tap({2, -3});  // nothing there
    r.rest();
    EXPECT_TRUE(handShown(r));

    r.down(r.where("mop"));
    EXPECT_FALSE(handShown(r));
    r.up();
    r.seconds(kIdle - 0.1);
    EXPECT_FALSE(handShown(r)) << "the clock starts again after a release";
    r.seconds(0.2);
    EXPECT_TRUE(handShown(r));
}

// The fingertip touches the target's edge from just inside it and the hand stays off the
// target: above it, or below it pointing up where above would leave the view. A cleaning tool
// is touched in the middle of its picture, not at the tip of its handle. (The tools wiggle a
// little: their edges move by a few hundredths.)
TEST(IdleHint, PointsAtTheStepsThingFromBesideItAndNeverPastTheTopOfTheView) {
    struct Case {
        const char* step;
        const char* target;
        float raised;  // the target moved up by this much
        bool fromBelow;
    };
    for (Case c :
         {Case{"the mop", "mop", 0, false}, Case{"the mop, high in the room", "mop", 0.4f, true},
          Case{"the fitting to repair", "fitting", 0, false}}) {
        FixtureRoom r;
        r.rest();  // the room has started
        r.at(c.target).setPosition(r.at(c.target).position() + Vec3{0, c.raised, 0});
        if (std::string(c.target) == "fitting") {
            r.room->mop.reset();
            r.room->brush.reset();
            r.room->sponge.reset();
            r.room->activateRepairIndicator();
            r.seconds(kIdle + 0.1);
            EXPECT_FALSE(handShown(r)) << "the step's own hint shows";
            show(r.room->repairObjectIndicator, false);
        }
        r.seconds(kIdle + 0.1);
        ASSERT_TRUE(handShown(r)) << c.step;
        const Bounds target = *drawnBounds(*r.at(c.target).get<SpriteRenderer>());
        const Bounds hand = *drawnBounds(*r.at("Hints/idleHint/hand").get<SpriteRenderer>());
        const Vec2 tip = r.where("Hints/idleHint");
        constexpr float kWiggle = 0.03f;
        EXPECT_NEAR(tip.x, target.center().x, kWiggle) << c.step;
        const bool tool = std::string(c.target) == "mop";
        const float below = tool ? target.center().y : target.min.y + 0.05f;
        const float above = tool ? target.center().y : target.max.y - 0.05f;
        EXPECT_NEAR(tip.y, c.fromBelow ? below : above, kWiggle) << c.step;
        if (c.fromBelow) {
            EXPECT_LE(hand.max.y, below + kWiggle) << c.step;
        } else {
            EXPECT_GE(hand.min.y, above - kWiggle) << c.step;
        }
        EXPECT_LE(hand.max.y, 3.5f) << c.step;
    }
}

// Every room of the game, the put-away step under way and nothing held: after the idle time a
// hint of the step shows (over a shut cupboard, or the hand beside a thing to take).
TEST(IdleHint, EveryRoomsPutAwayStepShowsAHint) {
    for (const char* scene :
         {"3. Lounge Scene", "4. Bedroom Scene", "5. Kitchen Scene", "6. Washroom Scene"}) {
        RoomPlay r;
        std::string error;
        auto loaded = SceneLoader(TN_CONTENT_DIR).load(scene, error);
        ASSERT_TRUE(loaded) << error;
        r.engine.setScene(std::move(loaded));
        RoomController* room = roomOnCamera(r.engine);
        ASSERT_TRUE(room) << scene;
        r.rest();
        room->mop.reset();
        room->brush.reset();
        room->sponge.reset();
        room->placing.open = true;
        room->stop = false;
        r.seconds(kIdle + 0.1);
        const bool handBeside = room->idleHint && room->idleHint->activeSelf() &&
                                colliderBounds(room->objectsToPlace[0].get())
                                    ->contains(room->idleHint->position().xy() + Vec2{0, -0.1f});
        EXPECT_TRUE(handBeside || anyShown(room->placingIndicators)) << scene;
        if (std::string(scene) == "6. Washroom Scene") {
            EXPECT_TRUE(handBeside) << "nothing else points at the things to put away";
        }
    }
}

}  // namespace
}  // namespace tn::test
