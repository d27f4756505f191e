// The kitchen played as a small child plays it: things taken slowly and let go a little beside
// their place, the screwdriver's handle turned in slow, wobbly circles that slip back now and
// then, food caught as it falls.
#include <cmath>

#include "game_player.h"

namespace tn::test {
namespace {

const std::string kRepair = "RepairPopUp/";
const std::string kPlates = "MiniGamePopUp/";

// The screwdriver taken to where its tip meets `target`.
void screwdriverOn(Player& p, const std::string& target) {
    const Point driver = p.where(kRepair + "screwdriver");
    const Point tip = p.where(kRepair + "screwdriver/tip") - driver;
    const Point to = p.where(target) - tip;
    p.drag(driver, {driver + (to - driver) * 0.5f + Point{-0.3f, 0.2f}, to});
}

// Circles the handle until it goes away: a step of `step` degrees a frame (positive is
// anticlockwise), the finger's distance from the middle swaying, a short stop and a slip back
// every so often; lifted and put down again now and then. At most `limit` frames.
int turnTheHandle(Player& p, float step, int limit = 600) {
    const Point c = p.where(kRepair + "handle");
    float angle = 30;
    int frame = 0;
    auto at = [&] {
        const float r = 0.9f + 0.4f * std::sin(float(frame) * 0.13f);
        return Point{c.x + r * std::cos(angle * 0.0174533f),
                     c.y + r * std::sin(angle * 0.0174533f)};
    };
    p.pointer("down", at());
    for (; frame < limit; ++frame) {
        const int phase = frame % 30;
        angle += phase < 22 ? step : phase < 26 ? 0 : -step;
        if (frame % 60 == 59) {  // the finger comes off and goes down again a little further on
            p.pointer("up", at());
            angle += step * 3;
            p.pointer("down", at());
            if (!p.active(kRepair + "handle")) break;
            continue;
        }
        p.pointer("move", at());
        if (frame % 10 == 0 && !p.active(kRepair + "handle")) break;
    }
    p.pointer("up", at());
    return frame;
}

void repairTheHinge(Player& p) {
    p.tap(p.where("Repair/brokenCupboard") + kAskew);
    ASSERT_TRUE(p.active("RepairPopUp"));
    EXPECT_FALSE(p.active("Hints/repairHint"));
    // A thing brought to the work spot starts to wiggle once it is there.
    p.waitUntil([&] { return p.object(kRepair + "screwdriver")["animator"]["enabled"] == true; }, 3,
                "the screwdriver comes in");
    EXPECT_TRUE(p.drawnWithin(kRepair + "screwdriver", kRepair + "backdrop"));

    // Each old screw: the screwdriver on it, then the handle turned anticlockwise, the way its
    // arrow shows.
    for (int screw = 0; screw < 3; ++screw) {
        SCOPED_TRACE(screw);
        const std::string first = p.field("oldScrews")[0];
        screwdriverOn(p, first);
        ASSERT_TRUE(p.active(kRepair + "handle"));
        EXPECT_EQ(p.object(kRepair + "turnArrow")["sprites"][0]["flipX"], true);
        EXPECT_LT(turnTheHandle(p, 2.0f), 600) << "the screw comes out";
        EXPECT_FALSE(p.active(first));
        p.waitReady("the next screw, or the hinges swapped");
    }
    EXPECT_EQ(p.field("oldHingeOff"), true);
    EXPECT_LT(p.where(kRepair + "oldHinge").y, -3.5f) << "the old hinge dropped out of view";
    EXPECT_TRUE(p.drawnWithin(kRepair + "hinge", kRepair + "backdrop"));

    carry(p, kRepair + "hinge", p.where(kRepair + "hingeArea"));
    p.waitReady("the new hinge goes in and the screws come");
    EXPECT_TRUE(p.drawnWithin(kRepair + "screwSet/tray", kRepair + "backdrop"));
    EXPECT_EQ(p.field("newHinge"), nullptr);
    // Each new screw to the hole still free that is farthest; it drops into the first free one
    // it meets on its way.
    for (int screw = 0; screw < 3; ++screw) {
        const std::string hole = p.field("screwAreas").back();
        carry(p, kRepair + "screwSet/screw", p.where(hole));
        p.waitReady("the screw goes in");
    }
    EXPECT_EQ(p.field("screwAreas").size(), 3u) << "the holes start over for tightening";

    // Each screw tightened clockwise, the nearest first.
    for (int screw = 0; screw < 3; ++screw) {
        SCOPED_TRACE(screw);
        const std::string hole = p.field("screwAreas").back();
        screwdriverOn(p, hole);
        ASSERT_TRUE(p.active(kRepair + "handle"));
        EXPECT_EQ(p.object(kRepair + "turnArrow")["sprites"][0]["flipX"], false);
        EXPECT_LT(turnTheHandle(p, -2.0f), 600) << "the screw goes tight";
        p.waitUntil([&] { return p.field("stop") == false || !p.active("RepairPopUp"); }, 10,
                    "the next screw, or the screwdriver leaves");
    }
    p.waitUntil([&] { return !p.active("RepairPopUp"); }, 6, "the repair pop-up closes");
    EXPECT_TRUE(p.active("Repair/fixedCupboard"));
    EXPECT_FALSE(p.active("Repair/brokenCupboard"));
    EXPECT_EQ(p.tasksLeft(), 2u);
}

void putEverythingAway(Player& p) {
    ASSERT_EQ(p.field("placeObject"), true);
    const struct {
        const char* door;  // pressed to open the cupboard
        const char* area;
        std::vector<const char*> things;
    } kCupboards[] = {
        {"Placing/upperCupboard/close upper 1", "PlacingObject", {"redMug", "teapot", "blueMug"}},
        {"Placing/lowerCupboard/doorRight", "PlacingObject 1", {"fryingPan", "pot"}},
    };
    for (const auto& c : kCupboards) {
        SCOPED_TRACE(c.area);
        const std::string area = std::string("Placing/") + c.area;
        p.tap(p.where(c.door) + Point{0.1f, 0.1f});
        p.waitUntil([&] { return p.object(area)["collider"]["enabled"] == true; }, 2,
                    "the cupboard takes things");
        p.seconds(0.3);
        for (const char* thing : c.things) {
            carry(p, std::string("Placing/") + thing, p.where(area));
            p.waitReady("the thing glides in");
            const json paths = p.send({{"cmd", "find"}, {"name", thing}})["paths"];
            ASSERT_EQ(paths.size(), 1u);
            EXPECT_EQ(paths[0].get<std::string>().rfind(area + "/slot", 0), 0u) << paths[0];
        }
    }
    EXPECT_EQ(p.tasksLeft(), 1u);
}

// The first food in play that is not a bomb and is well in view, or "".
std::string foodToCatch(Player& p) {
    for (const json& path : p.field("instantiatedItems")) {
        const json o = p.object(path);
        const float y = o["position"][1];
        if (o["name"] != "bomb" && y < 2.6f && y > -1.2f) return path;
    }
    return "";
}

}  // namespace

void playKitchenToTheMiniGame(Player& p) {
    // The room opens with its advert, never with the rate-us pop-up: touches work at once.
    p.seconds(0.8);
    EXPECT_FALSE(p.active("UI/RateUs/popUp"));
    EXPECT_EQ(p.field("stop"), false);
    // The rate-us pop-up comes up by its visit counter once the stains are gone: "later" when
    // it asks.
    auto answerThenRepair = [](Player& player) {
        player.seconds(1.5);  // due 1.5 s after the hint, dimmed in over 0.5 s: up by now
        if (player.active("UI/RateUs/popUp")) {
            player.send({{"cmd", "click"}, {"path", "UI/RateUs/popUp/panel/later"}});
            player.seconds(0.6);
        }
        repairTheHinge(player);
    };
    playTheTasksBeforeTheMiniGame(p, "repairDoor", answerThenRepair, putEverythingAway);
}

void playThePlateGame(Player& p) {
    p.tap(p.where("MiniGame/fruitBasket"));
    ASSERT_TRUE(p.active("MiniGamePopUp"));
    EXPECT_TRUE(p.active(kPlates + "dialogueBox"));
    EXPECT_TRUE(p.active("UI/plateBar"));
    p.seconds(5.1);
    EXPECT_FALSE(p.active(kPlates + "dialogueBox"));
    int caught = 0;
    for (int look = 0; look < 400 && p.field("barFull") == false; ++look) {
        const std::string food = foodToCatch(p);
        if (food.empty()) {
            p.seconds(0.2);
            continue;
        }
        const json o = p.object(food);
        const std::string tag = o["tag"];
        const Point plate = p.where(kPlates + tag + "Plate");
        const Point from{o["position"][0].get<float>(), o["position"][1].get<float>() - 0.1f};
        p.drag(from, {Point{(from.x + plate.x) / 2, from.y - 0.5f}, plate + Point{0.3f, 0.4f}});
        ++caught;
    }
    EXPECT_EQ(p.field("barFull"), true);
    EXPECT_GE(caught, 8);
}

}  // namespace tn::test
