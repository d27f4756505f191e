#pragma once
// A player that plays the game as a small child does, through the driver's commands: it sees
// what is drawn (each picture's drawn box and the hint hands on screen), aims at pictures with a
// child's error, drags one finger at a child's speed, reacts late, now and then gives up a drag
// and tries again, and taps about at random for a while where no hint shows. Its limits are in
// child_limits.h. Each step of a room is recorded with its tries and its time.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/player/child_limits.h"

namespace tn::player {

using nlohmann::json;
// Where the child's commands go and their answers come from: the binary over its pipes, or a
// driver in the same process.
using DriverLink = std::function<json(const json&)>;

struct Spot {
    float x = 0, y = 0;
    Spot operator+(Spot o) const { return {x + o.x, y + o.y}; }
    Spot operator-(Spot o) const { return {x - o.x, y - o.y}; }
    Spot operator*(float f) const { return {x * f, y * f}; }
};
float distance(Spot a, Spot b);

// A drawn box in world units.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The point at fractions (0..1) of the width and height from the bottom left.
    Spot at(float fx, float fy) const {
        return {minX + (maxX - minX) * fx, minY + (maxY - minY) * fy};
    }
    Spot center() const { return at(0.5f, 0.5f); }
    float width() const { return maxX - minX; }
    bool contains(Spot p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

struct StepRecord {
    std::string name;
    int tries = 0;
    double seconds = 0;
    bool done = false;
    // A child that stood still at the step's start: how long until a hint showed (-1: none
    // within its patience; 0 when the step was done before it looked).
    double hintAfter = -1;
};
struct RoomRecord {
    std::string room;
    std::vector<StepRecord> steps;
    int failedRuns = 0;  // mini-game runs lost before the one that finished it
    bool done = false;
};

class Child {
public:
    Child(DriverLink link, uint64_t seed);

    // ---- what it sees ----
    // The object at `path`, or null when there is none.
    json look(const std::string& path);
    // The box that the object's drawn pictures (its own and its children's) cover; none when it
    // draws nothing now.
    std::optional<Box> drawn(const std::string& path);
    // The same of an object already looked at.
    static std::optional<Box> drawnOf(const json& object);
    bool shows(const std::string& path) { return drawn(path).has_value(); }
    // Where every hint hand drawn now points (under the room's hints and its pop-ups'): a
    // small box about its fingertip.
    std::vector<Box> hintsShown();
    // Seconds of play since the child started.
    double clock() const { return double(frame_ - startFrame_) / 60; }

    // ---- what it does ----
    void wait(double seconds);
    void react() { wait(kReaction); }
    // Where the finger lands when it aims at the middle of `box`.
    Spot aimAt(const Box& box);
    void tap(Spot at);
    // The finger down at `at`; it moves on at a child's speed; up where it is.
    void press(Spot at);
    void moveTo(Spot to);
    void lift();
    Spot finger() const { return finger_; }
    // The finger, down, moves on to `to` and lifts there; false when the child gave up and
    // lifted it on the way.
    bool bringTo(Spot to);
    // Random taps over the view for `seconds`.
    void wander(double seconds);
    // Taps a button of the UI (the driver's tap at the middle of the button).
    void pressButton(const std::string& uiPath);
    // From now on the finger, lifted, goes to each touch at a child's speed (the game runs on
    // meanwhile) instead of landing there at once: as someone watching the play sees it.
    void reachBetweenTouches(bool on) { reaches_ = on; }
    // A number from 0 to 1 and a choice with a chance, from the child's seed.
    double chance();

    // ---- its steps ----
    // Plays one step: while `done` does not hold, one try of `attempt` and a look; first a
    // while of random taps when no hint shows, unless the step `asksForATap` on its own (a
    // button that is the one thing on screen). False when it ran out of time.
    bool step(const std::string& name, const std::function<bool()>& done,
              const std::function<void()>& attempt, bool asksForATap = false);
    // Waits, looking every tenth of a second, until `done` holds; at most `limit` seconds.
    bool waitFor(const std::function<bool()>& done, double limit);
    void startRoom(const std::string& room);
    // The scene the game shows.
    std::string scene();
    // From now on the child stands still at the start of every step, up to `seconds`, until a
    // hint shows (recorded in the step's `hintAfter`); 0 plays on at once.
    void standStillFirst(double seconds) { stillFirst_ = seconds; }
    RoomRecord& record() { return room_; }
    // The step being played now (the last one begun).
    const std::string& stepInHand() const { return doing_; }
    json send(const json& cmd);

private:
    bool drawnOnTheUi(const std::string& path, const json& hint);
    // The lifted finger brought over to `to` when it reaches between touches.
    void reach(Spot to);

    DriverLink link_;
    std::mt19937_64 random_;
    long frame_ = 0;
    long startFrame_ = 0;
    Spot finger_;
    bool down_ = false;
    bool reaches_ = false;
    double stillFirst_ = 0;
    RoomRecord room_;
    std::string doing_;
};

}  // namespace tn::player
