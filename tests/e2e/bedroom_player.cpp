// The bedroom played as a small child plays it: each thing taken slowly and let go a little
// beside its place.
#include "game_player.h"

namespace tn::test {
namespace {

const std::string kRepair = "RepairPopUp/";
const std::string kWires = "RepairPopUp/WirePopUp/";
const std::string kShirts = "MiniGamePopUp/";

void repairTheAirConditioner(Player& p) {
    p.tap(p.where("Repair/airConditioner"));
    ASSERT_TRUE(p.active("RepairPopUp"));
    EXPECT_FALSE(p.active("Hints/repairHint"));
    EXPECT_TRUE(p.active(kRepair + "Hints/lidHint"));

    // A tap each takes the lid, the net and the broken fan away; the new fan comes in.
    for (const char* part : {"lid", "net", "brokenFan"}) {
        p.tap(p.where(kRepair + part) + kAskew);
        p.waitReady(part);
        EXPECT_GT(p.where(kRepair + part).x, 5.25f) << part << " left the view";
    }
    EXPECT_EQ(p.where(kRepair + "newFan").x, 2.0f);

    // The new fan into the bay, then the net back over it: it settles where the fan is.
    carry(p, kRepair + "newFan", p.where(kRepair + "fanArea"));
    p.waitReady("the new fan goes in and the net comes back");
    EXPECT_EQ(p.field("newFan"), nullptr);
    carry(p, kRepair + "net", p.where(kRepair + "fanNetArea"));
    p.waitReady("the net goes back");
    EXPECT_EQ(p.where(kRepair + "net").x, p.where(kRepair + "fanArea").x);
    ASSERT_TRUE(p.active(kRepair + "wireObject"));

    // The wiring spot opens the wire pop-up; the wires go on in any order, each along its row.
    p.tap(p.where(kRepair + "wireObject"));
    ASSERT_TRUE(p.active(kRepair + "WirePopUp"));
    for (const char* colour : {"Yellow", "Red", "Blue"}) {
        const std::string wire = kWires + "wire" + colour;
        const Point socket = p.where(kWires + "socket" + colour);
        if (colour[0] == 'Y') {
            // Taken by the far end of its cable, where it is drawn, the wire moves with the
            // finger from there.
            const json drawn = p.object(wire)["sprites"][0]["bounds"];
            const Point from{drawn[0].get<float>() + 0.2f, p.where(wire).y};
            p.drag(from, {from + Point{socket.x - p.where(wire).x, 0.3f}});
        } else {
            // The finger wanders up and down on the way; the wire keeps to its row.
            carry(p, wire, socket + Point{0, 0.5f});
        }
        p.seconds(0.1);
        EXPECT_TRUE(p.active(kWires + "mended" + colour)) << colour;
        EXPECT_FALSE(p.active(wire)) << colour;
        EXPECT_TRUE(p.active(kWires + "socket" + colour + "Picture")) << "the socket stays";
    }
    p.waitUntil([&] { return !p.active(kRepair + "WirePopUp"); }, 3, "the wire pop-up closes");
    p.waitReady("the lid comes back");

    carry(p, kRepair + "lid", p.where(kRepair + "compressorLidArea"));
    p.waitUntil([&] { return !p.active("RepairPopUp"); }, 4, "the repair pop-up closes");
    EXPECT_TRUE(p.active("Repair/blower"));
    EXPECT_EQ(p.tasksLeft(), 2u);
}

void putEverythingAway(Player& p) {
    ASSERT_EQ(p.field("placeObject"), true);
    const struct {
        const char* door;  // pressed to open the cupboard
        Point pressAt;     // where on the door
        const char* area;
        std::vector<const char*> things;
    } kCupboards[] = {
        {"Placing/toyCupboard/new", {0, 0}, "PlacingObject", {"robot", "blocks"}},
        {"Placing/shoeCabinet/new 1", {0, 0}, "PlacingObject 1", {"shoes"}},
        {"Placing/wardrobe/door", {0, 0.9f}, "PlacingObject 10", {"sweater", "socks"}},
    };
    for (const auto& c : kCupboards) {
        SCOPED_TRACE(c.area);
        const std::string area = std::string("Placing/") + c.area;
        p.tap(p.where(c.door) + c.pressAt);
        p.waitUntil([&] { return p.object(area)["collider"]["enabled"] == true; }, 2,
                    "the cupboard takes things");
        for (const char* thing : c.things) {
            carry(p, std::string("Placing/") + thing, p.where(area));
            p.waitReady("the thing glides in");
            const json paths = p.send({{"cmd", "find"}, {"name", thing}})["paths"];
            ASSERT_EQ(paths.size(), 1u);
            EXPECT_EQ(paths[0].get<std::string>().rfind(area + "/slot", 0), 0u) << paths[0];
        }
    }
    EXPECT_TRUE(p.active("Placing/wardrobe/clothesPile"));
    EXPECT_EQ(p.tasksLeft(), 1u);
}

}  // namespace

void playBedroomToTheMiniGame(Player& p) {
    p.seconds(0.5);
    playTheTasksBeforeTheMiniGame(p, "repairAC", repairTheAirConditioner, putEverythingAway);
}

void playTheShirtGame(Player& p) {
    // ---- the shirt game: the bubble for five seconds, then each shirt's spots in turn ----
    p.tap(p.where("MiniGame/easel"));
    ASSERT_TRUE(p.active("MiniGamePopUp"));
    EXPECT_TRUE(p.active(kShirts + "dialogueBox"));
    p.seconds(5.1);
    EXPECT_FALSE(p.active(kShirts + "dialogueBox"));
    EXPECT_TRUE(p.active(kShirts + "Hints/spotHint"));
    for (const char* shirt : {"Shirt 1", "Shirt 2", "Shirt 3"}) {
        SCOPED_TRACE(shirt);
        p.waitUntil([&] { return p.where(kShirts + shirt).x == 0; }, 3, "the shirt hangs ready");
        for (int spot = 0; spot < 4; ++spot) {
            const std::string path = kShirts + "Spots/spot#" + std::to_string(spot);
            p.tap(p.where(path) + Point{0.3f, 0.2f});
            p.seconds(0.4);
        }
        EXPECT_EQ(p.object(kShirts + shirt)["sprites"][0]["sprite"].get<std::string>().back(), '4');
    }
    p.waitUntil([&] { return p.field("exit") == true; }, 5, "the level ends");
    EXPECT_FALSE(p.active("MiniGamePopUp"));
    EXPECT_FALSE(p.active("MiniGame/easel"));
    // The game is over for good, but its easel stays in the room.
    EXPECT_TRUE(p.active("MiniGame/easelPicture"));
    EXPECT_EQ(p.tasksLeft(), 0u);
    p.waitUntil([&] { return p.active("UI/button"); }, 3, "the button shows");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 2);
}

void playBedroomToItsButton(Player& p) {
    playBedroomToTheMiniGame(p);
    playTheShirtGame(p);
}

}  // namespace tn::test
