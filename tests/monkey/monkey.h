#pragma once
// A monkey: random fingers, taps, drags, back-key presses and idle frames over the headless
// game, from a seed, with the rules every scene keeps checked after every frame.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "platform/host/game_host.h"

namespace tn {
class RoomController;
class SpriteRenderer;
}  // namespace tn

namespace tn::monkey {

// What a run broke: the rule and where it stood.
struct Fault {
    std::string scene;  // the scene the run started in
    uint64_t seed = 0;
    long event = 0;  // the event during which it showed (from 0)
    std::string what;
};

struct RunResult {
    long events = 0;
    long frames = 0;
    double longestStop = 0;  // the longest time a room's `stop` stayed set with nothing held
    std::vector<std::string> scenesSeen;
    std::vector<Fault> faults;  // at most one: a run ends at its first fault
};

// The longest a room may keep touches blocked with nothing held, in game seconds: longer than
// any of its timed steps (the longest, a dialogue box, holds them 5 s).
constexpr double kLongestSequence = 8;

// The game's own scenes, each a place a run can start.
const std::vector<std::string>& gameScenes();

class Monkey {
public:
    // A run of `events` events that starts in `scene`; the game and the monkey draw from `seed`.
    Monkey(std::string scene, uint64_t seed, std::vector<std::string> contentDirs);
    ~Monkey();

    RunResult run(long events);

private:
    void startGame();
    void event();
    void frame();
    void check();
    void checkRoom(const RoomController& room, bool fingersUp);
    void checkDragLayers(bool idle);
    void newScene();
    void fail(const std::string& what);

    // Fingers.
    void press(int finger, Vec2 at);
    void moveBy(int finger);
    void lift(int finger);
    void liftAll();
    void tap();
    void drag();
    void backKey();
    void stray();

    // Where a finger goes: mostly on something that takes touches, else anywhere on the screen.
    Vec2 target();
    Vec2 anywhere();
    int freeFinger();
    int heldFinger();
    double uniform(double lo, double hi);
    int pick(int n);

    std::string scene_;
    uint64_t seed_;
    std::vector<std::string> contentDirs_;
    std::mt19937_64 rng_;
    std::unique_ptr<GameHost> host_;

    struct Finger {
        bool down = false;
        Vec2 at;
    };
    Finger fingers_[10];

    // The room being watched, and what it showed last.
    bool watchRoom_ = true;  // a new scene: look for its room
    Ref<RoomController> room_;
    size_t tasks_ = 0;
    double stopSince_ = -1;  // game time at which `stop` was seen set with nothing held
    // Every sprite renderer of the scene so far, and whether it was on a drag layer when first
    // seen.
    std::unordered_map<const SpriteRenderer*, std::pair<Ref<SpriteRenderer>, bool>> renderers_;

    long event_ = 0;
    RunResult result_;
};

}  // namespace tn::monkey
