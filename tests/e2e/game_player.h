#pragma once
// The game played through the driver (the real binary, or a driver in the test's process): a
// finger at world points, the objects read back, and the rooms played from their start.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "driver_process.h"
#include "platform/player/child.h"

namespace tn::test {

using nlohmann::json;

struct Point {
    float x, y;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float f) const { return {x * f, y * f}; }
};

// Where a player's commands go and their answers come from: the binary over its pipes, or a
// driver in the test's own process (the child player's link).
using player::DriverLink;

class Player {
public:
    // `controller`: the room controller on the main camera whose fields `field` reads.
    explicit Player(std::vector<std::string> args, std::string controller = "LoungeScript")
        : process_(std::make_unique<DriverProcess>(std::move(args))),
          link_([this](const json& cmd) { return process_->send(cmd); }),
          controller_(std::move(controller)) {}
    explicit Player(DriverLink link, std::string controller = "LoungeScript")
        : link_(std::move(link)), controller_(std::move(controller)) {}

    json send(const json& cmd) {
        json a = link_(cmd);
        EXPECT_EQ(a["ok"], true) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    void pointer(const char* phase, Point p) {
        send({{"cmd", "pointer"}, {"phase", phase}, {"x", p.x}, {"y", p.y}});
    }
    void tap(Point p) { send({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}}); }
    void seconds(double s) { send({{"cmd", "seconds"}, {"s", s}}); }

    json object(const std::string& path) {
        return send({{"cmd", "get"}, {"path", path}})["object"];
    }
    Point where(const std::string& path) {
        json pos = object(path)["position"];
        return {pos[0].get<float>(), pos[1].get<float>()};
    }
    bool active(const std::string& path) { return object(path)["activeInHierarchy"]; }
    // Whether the picture of `path` is drawn wholly within that of `frame` (their first ones).
    bool drawnWithin(const std::string& path, const std::string& frame) {
        const json inner = object(path)["sprites"][0]["bounds"];
        const json outer = object(frame)["sprites"][0]["bounds"];
        if (inner.is_null() || outer.is_null()) return false;
        return inner[0] >= outer[0] && inner[1] >= outer[1] && inner[2] <= outer[2] &&
               inner[3] <= outer[3];
    }
    std::string text(const std::string& path) { return object(path)["text"]["text"]; }
    json field(const char* name) {
        return send({{"cmd", "field"},
                     {"path", "Main Camera"},
                     {"component", controller_},
                     {"name", name}})["value"];
    }
    size_t tasksLeft() { return field("tasks").size(); }
    // A child player on the same game, for the steps the child player has (its front_steps.h).
    player::Child child() const { return player::Child(link_, 1); }
    // The room controller whose fields `field` reads from now on.
    void readFrom(std::string controller) { controller_ = std::move(controller); }

    // Runs the game a tenth of a second at a time until `done` holds, for at most `limit`
    // seconds of play.
    bool waitUntil(const std::function<bool()>& done, double limit, const char* what) {
        for (double t = 0; t <= limit; t += 0.1) {
            if (done()) return true;
            seconds(0.1);
        }
        ADD_FAILURE() << "still waiting after " << limit << " s: " << what;
        return false;
    }
    // Waits until the room takes touches again after a step has played out.
    bool waitReady(const char* what) {
        return waitUntil([&] { return field("stop") == false; }, 10, what);
    }

    // Presses at `from`, moves through `via` in steps of a few frames each, lets go at the end.
    void drag(Point from, std::initializer_list<Point> via) {
        pointer("down", from);
        Point at = from;
        for (Point to : via) {
            for (int i = 1; i <= 10; ++i) {
                const float f = float(i) / 10;
                pointer("move", {at.x + (to.x - at.x) * f, at.y + (to.y - at.y) * f});
            }
            at = to;
        }
        pointer("up", at);
    }
    // Takes a tool and keeps it moving to and fro with its working end over each stain in
    // turn, long enough for every stain to fade away.
    void clean(const std::string& tool, Point workingEnd, std::initializer_list<Point> stains) {
        pointer("down", where(tool));
        for (Point stain : stains) {
            const Point p = stain - workingEnd;
            for (int i = 0; i < 230; ++i) pointer("move", {p.x + (i % 2 ? 0.05f : -0.05f), p.y});
        }
        pointer("up", *(stains.end() - 1) - workingEnd);
    }

private:
    std::unique_ptr<DriverProcess> process_;
    DriverLink link_;
    std::string controller_;
};

// How far beside the target a small finger lets go.
constexpr Point kAskew{0.25f, -0.2f};
// Takes the thing at `path` slowly to `to`, by way of a point short of it, and lets go a little
// beside it.
void carry(Player& p, const std::string& path, Point to);
// The scene the game shows.
std::string sceneOf(Player& p);
// Runs frames until the game shows the scene `name` (at most 8 s).
void waitForScene(Player& p, const std::string& name);
// On the main menu: its grown-ups' button, then the check's question answered on its pad; the
// parents' corner opens.
void openCorner(Player& p);
// Taps the room's `button` and checks it leads through the loading screen to the room selection.
void leaveByTheButton(Player& p);
// The scenes asked for since the last look at the platform's events, in order.
std::vector<std::string> sceneRequests(Player& p);
// Cleans the room's three kinds of stain: the mop, the brush, the sponge soaped at its bottle.
void cleanTheRoom(Player& p);
// A room's tasks before its mini-game, in their order: the stains, the repair (which
// `repairFlag` allows once the stains are gone) and the putting away.
void playTheTasksBeforeTheMiniGame(Player& p, const std::string& repairFlag,
                                   const std::function<void(Player&)>& repair,
                                   const std::function<void(Player&)>& putAway);
// Plays the lounge from its start until its mini-game can be opened.
void playLoungeToTheMiniGame(Player& p);
// Plays the lounge from its start to its button, "LevelPassed" written. The one hurdle run
// scores 1: the game-over panel shows `best` as the best score (in a process that has seen a 1
// before, the panel keeps its scene text).
void playLoungeToItsButton(Player& p, const std::string& best = "1");
// From the lounge's mini-game ready to open to its button: the TV, one hurdle cleared, the crash
// and the exit button (`best` as above).
void playTheHurdleGame(Player& p, const std::string& best = "1");
// Plays the bedroom from its start until its shirt game can be opened, as a small child would:
// slow drags, let go a little off target.
void playBedroomToTheMiniGame(Player& p);
// Plays the bedroom's shirt game from its easel to the room's button, "LevelPassed" written.
void playTheShirtGame(Player& p);
// Plays the bedroom from its start to its button.
void playBedroomToItsButton(Player& p);
// Plays the kitchen from its start (the rate-us pop-up put off when it asks) until its plate game
// can be opened, turning the screwdriver's handle in slow, wobbly circles.
void playKitchenToTheMiniGame(Player& p);
// Opens the plate game and catches food until the bar is full.
void playThePlateGame(Player& p);
// Plays the washroom from its start until its platformer can be opened.
void playWashroomToTheMiniGame(Player& p);
// Opens the platformer and plays it to the door with the driver's stick axis and jump button.
void playThePlatformer(Player& p);
// How far the nearest hurdle still to come stands ahead of the ball (very far when none).
float nextHurdleAhead(Player& p);

}  // namespace tn::test
