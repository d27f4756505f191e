// The fixture room played from its start to its end through the real binary, then its button
// through the loading screen into the next scene.
#include <gtest/gtest.h>

#include "driver_process.h"

namespace tn::test {
namespace {

using nlohmann::json;

const std::string kRoom = std::string(TN_TEST_DIR) + "/rooms/core/fixtures";

class Player {
public:
    Player()
        : d_({"--drive", "--content", kRoom, "--content", TN_CONTENT_DIR, "--scene",
              "Fixture Room"}) {}

    json send(const json& cmd) {
        json a = d_.send(cmd);
        EXPECT_EQ(a["ok"], true) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    void pointer(const char* phase, float x, float y) {
        send({{"cmd", "pointer"}, {"phase", phase}, {"x", x}, {"y", y}});
    }
    void tap(float x, float y) { send({{"cmd", "tap"}, {"x", x}, {"y", y}}); }
    void seconds(double s) { send({{"cmd", "seconds"}, {"s", s}}); }
    // Keeps the held tool moving over (x, y) long enough for a stain to fade away.
    void scrub(float x, float y) {
        for (int i = 0; i < 230; ++i) pointer("move", x + (i % 2 ? 0.05f : -0.05f), y);
    }
    // Takes a thing over to an area and lets go on it.
    void putAway(float fx, float fy, float ax, float ay) {
        pointer("down", fx, fy);
        for (int i = 1; i <= 10; ++i)
            pointer("move", fx + (ax - fx) * float(i) / 10, fy + (ay + 2 - fy) * float(i) / 10);
        pointer("move", ax, ay + 1);
        pointer("move", ax, ay);
        pointer("up", ax, ay);
        seconds(0.6);
    }
    json field(const char* name) {
        return send({{"cmd", "field"},
                     {"path", "Main Camera"},
                     {"component", "BedroomScript"},
                     {"name", name}})["value"];
    }
    std::pair<float, float> where(const char* path) {
        json pos = send({{"cmd", "get"}, {"path", path}})["object"]["position"];
        return {pos[0].get<float>(), pos[1].get<float>()};
    }
    bool active(const char* path) {
        return send({{"cmd", "get"}, {"path", path}})["object"]["activeInHierarchy"];
    }
    DriverProcess d_;
};

TEST(RoomFlow, TheFixtureRoomPlaysToItsButtonAndOnThroughTheLoadingScreen) {
    Player p;
    p.seconds(0.1);
    // Cleaning: the mop over both puddles, the brush over the cobweb, the soaped sponge on the
    // dirt.
    p.pointer("down", -4.5f, 2.6f);
    p.scrub(-4.5f, 1.2f);
    p.scrub(-3.1f, 1.2f);
    p.pointer("up", -3.1f, 1.2f);
    p.seconds(1.1);
    EXPECT_EQ(p.field("mop"), nullptr) << "the mop flew off with its work done";
    p.pointer("down", -2.7f, 2.6f);
    p.scrub(-1.5f, 1.2f);
    p.pointer("up", -1.5f, 1.2f);
    p.seconds(1.1);
    p.pointer("down", -0.9f, 2.6f);
    p.pointer("move", -0.6f, 2.6f);
    p.pointer("move", 0.4f, 2.6f);  // onto the soap bottle
    p.pointer("up", 0.4f, 2.6f);
    p.seconds(4.2);
    EXPECT_EQ(p.field("putSoap"), true);
    auto [sx, sy] = p.where("sponge");  // back where it was taken
    p.pointer("down", sx, sy);
    p.scrub(0.1f, 0.6f);
    p.pointer("up", 0.1f, 0.6f);
    p.seconds(1.1);
    EXPECT_EQ(p.field("tasks").size(), 3u);
    EXPECT_EQ(p.field("repairAC"), true);

    // Repair: the pop-up's one tap.
    p.tap(4.5f, 0.6f);
    EXPECT_TRUE(p.active("repairPopUp"));
    p.tap(0, 0);
    p.seconds(1.2);
    EXPECT_EQ(p.field("tasks").size(), 2u);

    // Placing: open the cupboard, put the three things away.
    p.tap(4.5f, -2.5f);
    p.seconds(0.6);
    p.putAway(2.2f, 2.6f, -3.5f, -2.5f);
    p.putAway(3.5f, 2.6f, -0.5f, -2.5f);
    p.putAway(4.75f, 2.6f, 2.0f, -2.5f);
    EXPECT_EQ(p.field("tasks").size(), 1u);
    EXPECT_EQ(p.field("playMiniGame"), true);

    // Mini-game: its dialogue box, then its one tap; the level ends.
    p.tap(2.9f, 0.6f);
    EXPECT_TRUE(p.active("dialogueBox"));
    p.seconds(5.05);
    p.tap(0, 0);
    p.seconds(1.1);
    EXPECT_EQ(p.field("exit"), true);
    EXPECT_FALSE(p.active("button"));
    p.seconds(1.05);
    EXPECT_TRUE(p.active("button"));
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 2);

    // The button: a fade, the loading screen, then scene 1.
    p.send({{"cmd", "events"}});
    p.send({{"cmd", "click"}, {"path", "button"}});
    p.seconds(2);
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "LoadingScene");
    p.seconds(2);
    json events = p.send({{"cmd", "events"}})["events"];
    std::vector<std::string> requests;
    for (auto& e : events)
        if (e.contains("sceneRequest")) requests.push_back(e["sceneRequest"]);
    EXPECT_EQ(requests, (std::vector<std::string>{"LoadingScene", "2. Selection Scene"}));
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "2. Selection Scene");
}

}  // namespace
}  // namespace tn::test
