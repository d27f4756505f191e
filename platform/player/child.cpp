/*
 * Plays the game by sending commands over the link and reading the answers. Looking reads objects
 * and finds the drawn pictures and hint hands; acting moves one modelled finger, whose place and
 * state are kept here between calls. The step loop joins the two: it checks the goal, makes a try,
 * lifts the finger and waits a reaction, until the goal holds or time runs out. All randomness
 * comes from one seeded generator, so adding or reordering a draw changes everything the child
 * does after it.
 */
#include "platform/player/child.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace tn::player {
namespace {

// The view the camera shows (world units, about the origin).
constexpr float kViewHalfWidth = 5.25f, kViewHalfHeight = 3.5f;
// The room's home button (top left), which leaves the room: the child's random taps are on the
// room, not on it.
constexpr Box kHomeButton{-5.25f, 2.0f, -3.7f, 3.5f};
// How near its fingertip a child takes a hint hand to point (half the side of a box).
constexpr float kHintSpot = 0.25f;
// The hint hands' roots: the room's and its pop-ups'.
const char* const kHintRoots[] = {"Hints",
                                  "RepairPopUp/Hints",
                                  "RepairPopUp/WirePopUp/Hints",
                                  "MiniGamePopUp/Hints",
                                  "MiniGamePopUp/title",
                                  "MiniGamePopUp/UI/Hints"};

// Four numbers in the order minX, minY, maxX, maxY; anything that is not an array of four gives no
// box.
std::optional<Box> boxOf(const json& bounds) {
    if (!bounds.is_array() || bounds.size() != 4) return std::nullopt;
    return Box{bounds[0].get<float>(), bounds[1].get<float>(), bounds[2].get<float>(),
               bounds[3].get<float>()};
}

}  // namespace

float distance(Spot a, Spot b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Child::Child(DriverLink link, uint64_t seed) : link_(std::move(link)), random_(seed) {
    // The link must already answer here, as the child's clock starts from this frame.
    frame_ = send({{"cmd", "state"}})["frame"].get<long>();
    startFrame_ = frame_;
}

json Child::send(const json& cmd) {
    json answer = link_(cmd);
    if (!answer.is_object()) throw std::runtime_error("the game gave no answer to " + cmd.dump());
    // Time is taken from the game's answers, so clock() measures frames played (60 to a second),
    // not real time.
    if (answer.contains("frame")) frame_ = answer["frame"].get<long>();
    return answer;
}

json Child::look(const std::string& path) {
    json answer = send({{"cmd", "get"}, {"path", path}});
    return answer.value("ok", false) ? answer["object"] : json(nullptr);
}

std::optional<Box> Child::drawn(const std::string& path) {
    return drawnOf(look(path));
}

std::optional<Box> Child::drawnOf(const json& o) {
    if (o.is_null() || !o.contains("sprites")) return std::nullopt;
    std::optional<Box> all;
    for (const json& s : o["sprites"]) {
        const std::optional<Box> b = boxOf(s["bounds"]);
        if (!b) continue;
        if (!all) {
            all = b;
            continue;
        }
        // Grows the box to hold both: (0, 0, 1, 1) and (2, -1, 3, 0.5) give (0, -1, 3, 1).
        all = Box{std::min(all->minX, b->minX), std::min(all->minY, b->minY),
                  std::max(all->maxX, b->maxX), std::max(all->maxY, b->maxY)};
    }
    return all;
}

// A hand over the on-screen controls is a picture of the UI: it shows while its object does.
bool Child::drawnOnTheUi(const std::string& path, const json& hint) {
    // Only the first child is looked at, and it counts as the hand when it has an image.
    if (!hint.value("activeInHierarchy", false) || hint["children"].empty()) return false;
    const json hand = look(path + "/" + hint["children"][0].get<std::string>());
    return !hand.is_null() && hand.contains("image");
}

std::vector<Box> Child::hintsShown() {
    std::vector<Box> spots;
    for (const char* root : kHintRoots) {
        const json o = look(root);
        // A root of the UI draws no sprite of its own: it counts while it shows.
        if (o.is_null() || (!o.contains("sprites") && !o.value("activeInHierarchy", false)))
            continue;
        std::map<std::string, int> seen;
        for (const json& name : o["children"]) {
            // Children of one name are told apart as in driver paths: the first keeps its plain
            // name, the second gets "#1".
            const int k = seen[name]++;
            const std::string path = std::string(root) + "/" + name.get<std::string>() +
                                     (k ? "#" + std::to_string(k) : "");
            const json hint = look(path);
            if (!drawnOf(hint) && !drawnOnTheUi(path, hint)) continue;
            // The hand is drawn about its fingertip, so where it stands is where it points.
            const Spot tip{hint["position"][0].get<float>(), hint["position"][1].get<float>()};
            // A hand at (1, 2) gives the box from (0.75, 1.75) to (1.25, 2.25).
            spots.push_back(
                {tip.x - kHintSpot, tip.y - kHintSpot, tip.x + kHintSpot, tip.y + kHintSpot});
        }
    }
    return spots;
}

void Child::wait(double seconds) {
    if (seconds > 0) send({{"cmd", "seconds"}, {"s", seconds}});
}

double Child::chance() {
    return std::uniform_real_distribution<double>(0, 1)(random_);
}

Spot Child::aimAt(const Box& box) {
    // Gives -0.15 to 0.15, so the child means a point between 0.35 and 0.65 of the width and
    // height.
    auto spread = [&] { return float(chance() * 2 - 1) * kAimSpread / 2; };
    const Spot meant = box.at(0.5f + spread(), 0.5f + spread());
    // Uniform over the disc of the aim error.
    const float r = kAimError * float(std::sqrt(chance()));
    const float a = float(chance() * 2 * M_PI);
    // The error does not shrink with the picture: on a box 0.5 wide the finger can land 0.475 from
    // the middle and miss, which is why steps try again.
    return {meant.x + r * std::cos(a), meant.y + r * std::sin(a)};
}

void Child::reach(Spot to) {
    if (!reaches_ || down_) return;  // a held finger is where it is
    const Spot from = finger_;
    // 4 units at 8 a second take 30 frames. The loop runs 29 of them and the finger is then set on
    // the spot, ready for the touch that follows.
    const int frames = int(std::ceil(distance(from, to) / kReachSpeed * 60));
    for (int i = 1; i < frames; ++i) {
        finger_ = from + (to - from) * (float(i) / float(frames));
        send({{"cmd", "frames"}, {"n", 1}});
    }
    finger_ = to;
}

void Child::tap(Spot at) {
    reach(at);
    send({{"cmd", "tap"}, {"x", at.x}, {"y", at.y}});
    // Needed when the finger does not reach between touches, as reach then leaves it where it was.
    finger_ = at;
}

void Child::press(Spot at) {
    reach(at);
    send({{"cmd", "pointer"}, {"phase", "down"}, {"x", at.x}, {"y", at.y}});
    finger_ = at;
    down_ = true;
}

void Child::moveTo(Spot to) {
    const Spot from = finger_;
    // 1.5 units at 3 a second make 30 moves. At least one is sent even when the finger is already
    // there.
    const int frames = std::max(1, int(std::ceil(distance(from, to) / kDragSpeed * 60)));
    for (int i = 1; i <= frames; ++i) {
        finger_ = from + (to - from) * (float(i) / float(frames));
        send({{"cmd", "pointer"}, {"phase", "move"}, {"x", finger_.x}, {"y", finger_.y}});
    }
}

void Child::lift() {
    // Does nothing with the finger up, so step can call it after every try.
    if (!down_) return;
    send({{"cmd", "pointer"}, {"phase", "up"}, {"x", finger_.x}, {"y", finger_.y}});
    down_ = false;
}

bool Child::bringTo(Spot to) {
    const bool givesUp = chance() < kGiveUpChance;
    const Spot from = finger_;
    // A drag given up stops between 0.3 and 0.8 of the way: a chance of 0.5 gives 0.55, or 2.2
    // units of a 4 unit drag.
    const float f = givesUp ? kGiveUpFrom + float(chance()) * (kGiveUpTo - kGiveUpFrom) : 1;
    moveTo(from + (to - from) * f);
    lift();
    return !givesUp;
}

void Child::wander(double seconds) {
    // Only the waits are counted: 3 s makes five taps, at 0, 0.7, 1.4, 2.1 and 2.8.
    for (double t = 0; t < seconds; t += kWanderTapEvery) {
        Spot at;
        // Draws again until the spot is off the home button. The tap lands exactly there, with no
        // aim error, so this check is enough.
        do {
            at = {float(chance() * 2 - 1) * kViewHalfWidth,
                  float(chance() * 2 - 1) * kViewHalfHeight};
        } while (kHomeButton.contains(at));
        tap(at);
        wait(kWanderTapEvery);
    }
}

void Child::pressButton(const std::string& uiPath) {
    // The button's middle, from its box on the canvas (the view's 1200 x 800 units).
    const json o = reaches_ ? look(uiPath) : json(nullptr);
    if (o.is_object() && o.contains("canvasRect")) {
        const json& r = o["canvasRect"];
        // The rect holds x, y, width and height. One at (900, 600) sized 200 by 100 has its middle
        // at (1000, 650), which is (3.5, 2.1875) in the world.
        const float cx = r[0].get<float>() + r[2].get<float>() / 2;
        const float cy = r[1].get<float>() + r[3].get<float>() / 2;
        reach({(cx / 1200 - 0.5f) * 2 * kViewHalfWidth, (cy / 800 - 0.5f) * 2 * kViewHalfHeight});
    }
    // The click goes by path, so the box above only decides where the finger travels; without one
    // the button is still clicked.
    send({{"cmd", "click"}, {"path", uiPath}});
}

std::string Child::scene() {
    return send({{"cmd", "state"}}).value("scene", "");
}

bool Child::waitFor(const std::function<bool()>& done, double limit) {
    for (double t = 0; t <= limit; t += 0.1) {
        if (done()) return true;
        wait(0.1);
    }
    // A last look, as the loop ends on a wait.
    return done();
}

bool Child::step(const std::string& name, const std::function<bool()>& done,
                 const std::function<void()>& attempt, bool asksForATap) {
    StepRecord r;
    r.name = name;
    doing_ = name;
    // Taken before standing still and wandering, so both count towards the step's time and its
    // limit.
    const double start = clock();
    if (stillFirst_ > 0 && !asksForATap) {
        // Also stops when the step gets done by itself, so hintAfter then holds that time.
        if (waitFor([&] { return done() || !hintsShown().empty(); }, stillFirst_))
            r.hintAfter = clock() - start;
    }
    if (!asksForATap && !done() && hintsShown().empty()) wander(kWanderSeconds);
    // A step already done makes no tries. The reaction after each try lets the clock run on, so
    // even a try that does nothing moves towards the limit.
    while (!done() && clock() - start < kStepLimit) {
        attempt();
        // A try may end with the finger still down; the next one must start with it lifted.
        lift();
        ++r.tries;
        react();
    }
    // Asked once more, so a last try that succeeds past the limit still counts. The step is
    // recorded either way.
    r.done = done();
    r.seconds = clock() - start;
    room_.steps.push_back(r);
    return r.done;
}

void Child::startRoom(const std::string& room) {
    // Drops the steps recorded so far, so a caller who wants them must copy record() before the
    // next room starts.
    room_ = RoomRecord();
    room_.room = room;
}

}  // namespace tn::player
