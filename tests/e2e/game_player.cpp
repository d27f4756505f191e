#include "game_player.h"

namespace tn::test {
namespace {
const std::string kPopUp = "RepairPopUp/";
}  // namespace

std::vector<std::string> sceneRequests(Player& p) {
    std::vector<std::string> requests;
    const json events = p.send({{"cmd", "events"}})["events"];
    for (auto& e : events)
        if (e.contains("sceneRequest")) requests.push_back(e["sceneRequest"]);
    return requests;
}

void carry(Player& p, const std::string& path, Point to) {
    const Point from = p.where(path);
    p.drag(from, {from + (to - from) * 0.5f + Point{0, 0.3f}, to + kAskew});
}

std::string sceneOf(Player& p) {
    return p.send({{"cmd", "state"}})["scene"];
}

void waitForScene(Player& p, const std::string& name) {
    p.waitUntil([&] { return sceneOf(p) == name; }, 8, name.c_str());
}

void openCorner(Player& p) {
    p.send({{"cmd", "click"}, {"path", "UI/parentsButton"}});
    const std::string answer = p.send({{"cmd", "field"},
                                       {"path", "UI/ParentalGate"},
                                       {"component", "ParentalGate"},
                                       {"name", "answer"}})["value"];
    ASSERT_EQ(answer.size(), 4u);
    for (char d : answer)
        p.send({{"cmd", "click"},
                {"path", "UI/ParentalGate/panel/frame/pad/keys/key#" +
                             std::to_string(d == '0' ? 9 : d - '1')}});
    p.send({{"cmd", "click"}, {"path", "UI/ParentalGate/panel/frame/pad/keys/confirm"}});
    ASSERT_TRUE(p.active("UI/ParentsCorner/panel"));
}

void playTheTasksBeforeTheMiniGame(Player& p, const std::string& repairFlag,
                                   const std::function<void(Player&)>& repair,
                                   const std::function<void(Player&)>& putAway) {
    EXPECT_EQ(p.tasksLeft(), 4u);
    cleanTheRoom(p);
    EXPECT_EQ(p.tasksLeft(), 3u);
    ASSERT_EQ(p.field(repairFlag.c_str()), true);
    EXPECT_TRUE(p.active("Hints/repairHint"));
    repair(p);
    putAway(p);
    ASSERT_EQ(p.field("playMiniGame"), true);
    EXPECT_TRUE(p.active("Hints/minigameHint"));
}

void leaveByTheButton(Player& p) {
    p.send({{"cmd", "events"}});
    p.send({{"cmd", "click"}, {"path", "UI/button"}});
    p.seconds(2);
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "LoadingScene");
    p.seconds(2);
    EXPECT_EQ(sceneRequests(p), (std::vector<std::string>{"LoadingScene", "2. Selection Scene"}));
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "2. Selection Scene");
}

void cleanTheRoom(Player& p) {
    // ---- cleaning: the mop over both puddles, the brush over both cobwebs, the sponge soaped
    // at the bottle and then over both dirt stains ----
    const Point mopEnd = p.where("Cleaning/mop/mopCollider") - p.where("Cleaning/mop");
    p.clean("Cleaning/mop", mopEnd, {p.where("Cleaning/puddle#0"), p.where("Cleaning/puddle#1")});
    EXPECT_TRUE(p.field("puddles").empty());
    p.waitReady("the mop flies off");
    EXPECT_EQ(p.field("mop"), nullptr);

    const Point brushEnd = p.where("Cleaning/brush/brushCollider") - p.where("Cleaning/brush");
    p.clean("Cleaning/brush", brushEnd, {p.where("Cleaning/web#0"), p.where("Cleaning/web#1")});
    EXPECT_TRUE(p.field("webs").empty());
    p.waitReady("the brush flies off");
    EXPECT_EQ(p.field("brush"), nullptr);

    p.drag(p.where("Cleaning/sponge"), {p.where("Cleaning/soapBottle")});
    p.waitReady("the soap is poured");
    ASSERT_EQ(p.field("putSoap"), true);
    // The soap bottle put the sponge down beside it.
    p.clean("Cleaning/sponge", {0, 0}, {p.where("Cleaning/dirt#0"), p.where("Cleaning/dirt#1")});
    EXPECT_TRUE(p.field("dirts").empty());
    p.waitReady("the sponge flies off");
    EXPECT_EQ(p.field("sponge"), nullptr);
}

// The cleaning, the door repair, putting the toys away.
void playLoungeToTheMiniGame(Player& p) {
    p.seconds(0.5);
    EXPECT_EQ(p.tasksLeft(), 4u);
    cleanTheRoom(p);
    EXPECT_EQ(p.tasksLeft(), 3u);
    ASSERT_EQ(p.field("repairDoor"), true);
    EXPECT_TRUE(p.active("Hints/repairHint"));

    // ---- repair: the broken door opens the pop-up and the hammer comes to the work spot ----
    p.tap(p.where("Repair/brokenDoor"));
    ASSERT_TRUE(p.active("RepairPopUp"));
    EXPECT_FALSE(p.active("Hints/repairHint"));
    // A thing brought to the work spot starts to wiggle once it is there.
    p.waitUntil([&] { return p.object(kPopUp + "hammer")["animator"]["enabled"] == true; }, 5,
                "the hammer arrives");

    // Two uses of the hammer bring the old door down.
    for (int use = 1; use <= 2; ++use) {
        p.drag(p.where(kPopUp + "hammer"), {p.where(kPopUp + "rustedDoor")});
        p.waitReady("the hammer's blows");
        EXPECT_EQ(p.active(kPopUp + "rustedDoor"), use < 2) << "use " << use;
    }
    EXPECT_EQ(p.field("tool"), json::array({kPopUp + "screwMachine"}));

    // The new door onto its place, then the hinge onto its point.
    p.drag(p.where(kPopUp + "door"), {p.where(kPopUp + "doorPlacingPoint")});
    p.waitReady("the door is placed and the hinge brought");
    p.drag(p.where(kPopUp + "hinge"), {p.where(kPopUp + "hingePlacingPoint")});
    p.waitReady("the hinge is placed and the screws brought");
    ASSERT_EQ(p.field("useScrews"), true);

    // One screw into each hole, the holes nearest the tray first, each screw let go a little
    // outside its hole so that it touches no other free hole. Each hole's head shows once its
    // screw is driven.
    const struct {
        const char* name;
        Point nudge;
        int head;
    } kHoles[] = {{"screwPlacing (3)", {0.1f, -0.1f}, 3},
                  {"screwPlacing (2)", {0.1f, 0.1f}, 2},
                  {"screwPlacing (1)", {-0.1f, -0.1f}, 1},
                  {"screwPlacing", {-0.1f, 0.1f}, 0}};
    for (const auto& h : kHoles) {
        const std::string hole = kPopUp + "Holes/" + h.name;
        p.drag(p.where(kPopUp + "screwSet/screw"), {p.where(hole) + h.nudge});
        p.waitReady("a screw goes into its hole");
        EXPECT_EQ(p.object(hole)["children"], json::array({"screw"})) << h.name;
    }
    EXPECT_EQ(p.field("useScrews"), false);

    // The machine drives them, its tip brought slowly from the lower right, as a child brings
    // it from the bench, and stopped short of each screw's head: its wide contact area meets
    // the screw first under it. Each driven screw shows its head.
    const Point tip = p.where(kPopUp + "screwMachine/tip") - p.where(kPopUp + "screwMachine");
    const Point shortOfTheHead{0.45f, -0.45f};
    size_t left = 4;
    for (const auto& h : kHoles) {
        const Point at = p.where(kPopUp + "Holes/" + h.name) + shortOfTheHead - tip;
        p.drag(p.where(kPopUp + "screwMachine"), {at + Point{1.5f, -1.5f}, at});
        p.waitUntil([&] { return p.field("screwPlacingAreas").size() == left - 1; }, 8,
                    "the screw is driven");
        --left;
        p.waitReady("the machine is free again");
        p.seconds(1);  // it backs off the driven screw
        EXPECT_TRUE(p.active(kPopUp + "Heads/head#" + std::to_string(h.head))) << h.name;
    }
    EXPECT_EQ(p.field("doorRepaired"), true);
    EXPECT_TRUE(p.active(kPopUp + "Hints/closeHint"));

    // A tap shuts the new door; the pop-up closes on the mended room door.
    p.tap(p.where(kPopUp + "door"));
    p.waitUntil([&] { return !p.active("RepairPopUp"); }, 3, "the pop-up closes");
    EXPECT_FALSE(p.active("Repair/brokenDoor"));
    EXPECT_TRUE(p.active("Repair/fixedDoor"));
    EXPECT_EQ(p.tasksLeft(), 2u);
    ASSERT_EQ(p.field("placeObject"), true);

    // ---- placing: open the cupboard, put the three toys on its shelves ----
    EXPECT_TRUE(p.active("Hints/cupboardHint"));
    p.tap(p.where("Placing/cupboard/closed"));
    ASSERT_TRUE(p.active("Placing/cupboard/open"));
    p.waitUntil([&] { return p.object("Placing/shelfTop")["collider"]["enabled"] == true; }, 2,
                "the shelves take toys");
    const struct {
        const char* toy;
        const char* slot;  // where it ends up: the top shelf fills first
    } kToys[] = {
        {"teddy", "shelfTop/slot"}, {"book", "shelfTop/slot#1"}, {"toyCar", "shelfBottom/slot"}};
    for (const auto& t : kToys) {
        const std::string slot = std::string("Placing/") + t.slot;
        p.drag(p.where(std::string("Placing/") + t.toy), {p.where(slot)});
        p.waitReady("the toy glides onto the shelf");
        EXPECT_EQ(p.send({{"cmd", "find"}, {"name", t.toy}})["paths"],
                  json::array({slot + "/" + t.toy}));
    }
    EXPECT_EQ(p.tasksLeft(), 1u);
    ASSERT_EQ(p.field("playMiniGame"), true);
    EXPECT_TRUE(p.active("Hints/minigameHint"));
}

// Everything up to the mini-game, then one hurdle run.
void playLoungeToItsButton(Player& p, const std::string& best) {
    playLoungeToTheMiniGame(p);
    playTheHurdleGame(p, best);
}

void playTheHurdleGame(Player& p, const std::string& best) {
    // ---- mini-game: the TV opens it, the first tap starts the run and jumps ----
    p.tap(p.where("MiniGame/tv"));
    ASSERT_TRUE(p.active("MiniGamePopUp"));
    EXPECT_TRUE(p.active("MiniGamePopUp/title"));
    p.tap({0, 0});
    EXPECT_FALSE(p.active("MiniGamePopUp/title"));
    EXPECT_TRUE(p.active("MiniGamePopUp/UI/numText"));
    json hurdles = p.field("instHurdles");
    ASSERT_EQ(hurdles.size(), 1u);
    const std::string hurdle = hurdles[0];

    // Two quick taps as the first hurdle comes near carry the ball over it: one point.
    p.waitUntil([&] { return p.where(hurdle).x - p.where("MiniGamePopUp/ball").x < 1.6f; }, 5,
                "the first hurdle comes near");
    p.tap({0, 0});
    p.seconds(0.3);
    p.tap({0, 0});
    p.waitUntil([&] { return p.text("MiniGamePopUp/UI/numText") == "1"; }, 2,
                "the ball clears the hurdle");

    // No more taps: the ball rolls on the ground into the next hurdle and the run ends.
    p.waitUntil([&] { return p.active("MiniGamePopUp/GameOverScreen"); }, 8, "the crash");
    EXPECT_EQ(p.send({{"cmd", "state"}})["timeScale"], 0);
    EXPECT_EQ(p.text("MiniGamePopUp/UI/scoreText"), "1");
    EXPECT_EQ(p.text("MiniGamePopUp/UI/bestText"), best);
    EXPECT_FALSE(p.active("MiniGamePopUp/UI/numText"));
    ASSERT_TRUE(p.active("MiniGamePopUp/UI/exitButton"));

    // The exit button closes the game; its first close ends the last task and the level.
    p.send({{"cmd", "click"}, {"path", "MiniGamePopUp/UI/exitButton"}});
    EXPECT_EQ(p.send({{"cmd", "state"}})["timeScale"], 1);
    p.waitUntil([&] { return p.field("exit") == true; }, 3, "the level ends");
    EXPECT_FALSE(p.active("MiniGamePopUp"));
    EXPECT_EQ(p.tasksLeft(), 0u);
    p.waitUntil([&] { return p.active("UI/button"); }, 3, "the button shows");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 1);
}

float nextHurdleAhead(Player& p) {
    const float ball = p.where("MiniGamePopUp/ball").x;
    float nearest = 1e9f;
    for (const json& hurdle : p.field("instHurdles")) {
        if (hurdle.is_null()) continue;
        const float ahead = p.where(hurdle.get<std::string>()).x - ball;
        if (ahead > 0 && ahead < nearest) nearest = ahead;
    }
    return nearest;
}

}  // namespace tn::test
