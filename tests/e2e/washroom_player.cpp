// The washroom played as a small child plays it: things taken slowly and let go a little beside
// their places, and the platformer run with the on-screen stick and the jump button.
#include "game_player.h"

namespace tn::test {
namespace {

const std::string kRepair = "RepairPopUp/";
const std::string kGame = "MiniGamePopUp/";
const std::string kGerm = "MiniGamePopUp/germ";
void repairTheGeyser(Player& p) {
    p.tap(p.where("Repair/geyser") + kAskew);
    ASSERT_TRUE(p.active("RepairPopUp"));
    EXPECT_TRUE(p.active(kRepair + "Hints/valveHint"));
    // The first pass shuts the water; a second later the broken joint can be tapped.
    for (const char* valve : {"valve#0", "valve#1"}) {
        p.tap(p.where(kRepair + valve) + kAskew);
        p.waitReady(valve);
    }
    EXPECT_EQ(p.object("Effects/drips")["active"], true);
    p.waitUntil([&] { return p.active(kRepair + "Hints/brokenJointHint"); }, 2,
                "the broken joint's hint");
    p.tap(p.where(kRepair + "brokenJoint"));
    p.waitReady("the joints swap");
    EXPECT_EQ(p.field("brokenJoint"), nullptr);

    carry(p, kRepair + "new joint", p.where(kRepair + "newJointArea"));
    p.waitReady("the new joint goes in");
    EXPECT_EQ(p.field("newJoint"), nullptr);

    // The wire slides up only, whatever the finger does sideways.
    const Point wire = p.where(kRepair + "wire");
    p.drag(wire, {wire + Point{0.6f, 1.0f}, p.where(kRepair + "wireJoint") + Point{-0.4f, 0}});
    p.waitReady("the transmitter wires come in");
    EXPECT_TRUE(p.active(kRepair + "connectedWire"));
    EXPECT_FALSE(p.active(kRepair + "wire"));

    for (const char* colour : {"Red", "Blue"}) {
        const std::string wireName = kRepair + "transWire" + colour;
        const Point wire = p.where(wireName);
        const Point socket = p.where(kRepair + "socket" + colour);
        if (colour[0] == 'B') {
            p.drag(wire, {wire + Point{0, 0.3f}, socket + Point{0, -0.8f}});
        } else {
            // Taken low on its cable, where it shows above the frame's bottom, the wire moves
            // with the finger from there.
            const json drawn = p.object(wireName)["sprites"][0]["bounds"];
            const json frame = p.object(kRepair + "backdrop")["sprites"][0]["bounds"];
            const Point from{(drawn[0].get<float>() + drawn[2].get<float>()) / 2,
                             std::max(drawn[1].get<float>(), frame[1].get<float>()) + 0.3f};
            p.pointer("down", from);
            p.pointer("move", from + Point{0, 0.2f});
            const Point taken = p.where(wireName);
            EXPECT_NEAR(taken.x, wire.x, 1e-3f);
            EXPECT_NEAR(taken.y, wire.y + 0.2f, 1e-3f);
            const Point to = from + (socket + Point{0, -0.8f} - wire);
            for (int i = 1; i <= 10; ++i) p.pointer("move", from + (to - from) * (float(i) / 10));
            p.pointer("up", to);
        }
        p.seconds(1.2);
        EXPECT_NEAR(p.where(wireName).x, socket.x, 1e-3f) << colour;
    }
    // The meter counts up to 220, then the wires go down and the valves open the water again.
    p.waitUntil([&] { return p.field("openValve") == true; }, 6, "the voltage is up");
    EXPECT_EQ(p.text(kRepair + "UI/numText"), "220");
    p.waitReady("the valves are ready");
    for (const char* valve : {"valve#0", "valve#1"}) {
        p.tap(p.where(kRepair + valve) + kAskew);
        p.seconds(1.1);
    }
    p.waitUntil([&] { return !p.active("RepairPopUp"); }, 4, "the repair pop-up closes");
    EXPECT_EQ(p.field("toRepairObject"), nullptr);
    EXPECT_EQ(p.tasksLeft(), 2u);
}

void putEverythingAway(Player& p) {
    ASSERT_EQ(p.field("placeObject"), true);
    const struct {
        const char* thing;
        const char* area;
    } kPlaces[] = {{"shampoo", "PlacingObject"},
                   {"toothCup", "PlacingObject"},
                   {"toyBoat", "PlacingObject 1"},
                   {"toyFish", "PlacingObject 1"}};
    for (const auto& c : kPlaces) {
        SCOPED_TRACE(c.thing);
        const std::string area = std::string("Placing/") + c.area;
        carry(p, std::string("Placing/") + c.thing, p.where(area));
        p.waitReady("the thing glides in");
        const json paths = p.send({{"cmd", "find"}, {"name", c.thing}})["paths"];
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0].get<std::string>().rfind(area + "/slot", 0), 0u) << paths[0];
    }
    EXPECT_EQ(p.tasksLeft(), 1u);
}

// ---- the platformer, steered through the driver's axis and button ----

float germX(Player& p) {
    return p.where(kGerm).x;
}
float germFall(Player& p) {
    return p.object(kGerm)["body"]["velocity"][1].get<float>();
}
void axis(Player& p, float value) {
    p.send({{"cmd", "axis"}, {"name", "Horizontal"}, {"value", value}});
}
void frame(Player& p) {
    p.send({{"cmd", "frames"}, {"n", 1}});
}
// Waits until the germ has stood still on something for a few frames.
void settle(Player& p) {
    for (int still = 0, i = 0; still < 3 && i < 200; ++i) {
        still = germFall(p) == 0 ? still + 1 : 0;
        frame(p);
    }
}
// Walks to `x` with the stick held over, then lets go.
void walkTo(Player& p, float x) {
    for (int i = 0; i < 400 && std::abs(germX(p) - x) >= 0.1f; ++i) {
        axis(p, x > germX(p) ? 1 : -1);
        frame(p);
    }
    axis(p, 0);
    frame(p);
}
// Presses jump and steers to `x` in the air until the germ lands. The stick stays held (a let-go
// stick would leave the leap its take-off run), easing off near `x`.
void hopTo(Player& p, float x) {
    // Held a hair off the middle near `x`, so the germ comes to a stand there.
    auto steer = [&] {
        const float at = germX(p);
        axis(p, std::abs(at - x) < 0.1f ? (x > at ? 0.01f : -0.01f) : (x > at ? 1.0f : -1.0f));
    };
    steer();
    p.send({{"cmd", "button"}, {"name", "Jump"}});
    for (int i = 0; i < 120; ++i) {
        steer();
        frame(p);
        if (i > 5 && germFall(p) == 0) break;
    }
    axis(p, 0);
    settle(p);
}
size_t left(Player& p, const char* list) {
    return p.field(list).size();
}

}  // namespace

void playWashroomToTheMiniGame(Player& p) {
    p.seconds(0.5);
    playTheTasksBeforeTheMiniGame(p, "repairGeyser", repairTheGeyser, putEverythingAway);
}

void playThePlatformer(Player& p) {
    p.tap(p.where("MiniGame/gameBox"));
    ASSERT_TRUE(p.active("MiniGamePopUp"));
    EXPECT_TRUE(p.active(kGame + "dialogueBox"));
    p.seconds(5.2);
    ASSERT_EQ(p.field("minigameStart"), true);
    EXPECT_TRUE(p.active(kGame + "UI/joystick"));

    // Up the three stairs, a mushroom on each.
    hopTo(p, -2.6);
    EXPECT_EQ(left(p, "mushrooms"), 3u);
    hopTo(p, -0.5);
    EXPECT_EQ(left(p, "mushrooms"), 2u);
    hopTo(p, 1.3);
    EXPECT_EQ(left(p, "mushrooms"), 1u);
    // Off the top stair and down through the bubble box, which lets the power mushroom out.
    walkTo(p, 3.7);
    settle(p);
    EXPECT_TRUE(p.active(kGame + "powerMushroom"));
    p.seconds(0.6);
    hopTo(p, 3.7);
    p.waitUntil([&] { return p.field("powerUp") == true; }, 2, "the power-up");
    EXPECT_TRUE(p.active(kGame + "UI/timer"));
    // Powered up: back under the stairs, where the walking germ is bopped, and on to the last
    // mushroom.
    walkTo(p, 0.8);
    p.waitUntil([&] { return left(p, "enemies") == 1; }, 4, "the walking germ is bopped");
    walkTo(p, 4.7);
    EXPECT_EQ(left(p, "mushrooms"), 0u);
    EXPECT_EQ(left(p, "health"), 3u);
    // The door counts once it has faded in.
    p.seconds(1.2);
    walkTo(p, 4.5);
    p.waitUntil([&] { return !p.active("MiniGamePopUp"); }, 3, "the game is won");
}

}  // namespace tn::test
