// The lounge as a child plays it: the stains, the door mended in its pop-up, the toys put on
// the cupboard's shelves and the hurdle jump on the TV.
#include <deque>
#include <limits>

#include "platform/player/room_plays.h"
#include "platform/player/room_steps.h"

namespace tn::player {
namespace {

const std::string kPopUp = "RepairPopUp/";
const char* const kHoles[] = {"screwPlacing", "screwPlacing (1)", "screwPlacing (2)",
                              "screwPlacing (3)"};
// The screw machine's bit, as a fraction of its drawn box: up and to the left.
constexpr Spot kMachineBit{0.1f, 0.9f};
// A child taps when the hurdle it sees is about this near the ball (world units; the tap
// comes a reaction time later).
constexpr float kHurdleNear = 2.2f;
constexpr float kHurdleNearSpread = 0.6f;

int headsShown(Child& c) {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += c.shows(kPopUp + "Heads/head#" + std::to_string(i));
    return n;
}

bool mendTheDoor(Child& c) {
    if (!c.step(
            "open the door's pop-up", [&] { return active(c, "RepairPopUp"); },
            [&] { tapThingOrHint(c, "Repair/brokenDoor"); }))
        return false;
    const std::string rusted = kPopUp + "rustedDoor";
    if (!c.step(
            "hammer the old door down", [&] { return !c.shows(rusted); },
            [&] {
                if (const std::optional<Box> door = c.drawn(rusted))
                    carryTo(c, kPopUp + "hammer", *door);
                c.wait(1.5);
            }))
        return false;
    for (const char* part : {"door", "hinge"}) {
        const std::string place = kPopUp + part + "PlacingPoint";
        const std::string thing = kPopUp + part;
        if (!carryStep(
                c, std::string("the new ") + part + " onto its place", thing, place,
                [&] { return near(c, thing, place); }, 0.3f))
            return false;
    }
    auto screwsIn = [&] {
        for (const char* h : kHoles)
            if (c.look(kPopUp + "Holes/" + h)["children"].empty()) return false;
        return true;
    };
    if (!c.step("a screw into each hole", screwsIn, [&] {
            // The hole the child means: the first still empty.
            for (const char* h : kHoles) {
                const std::string hole = kPopUp + "Holes/" + h;
                if (!c.look(hole)["children"].empty()) continue;
                carryTo(c, kPopUp + "screwSet/screw", around(c, hole, 0.3f, 0.3f));
                break;
            }
            c.wait(0.8);
        }))
        return false;
    // No hint shows for the machine: the child brings its bit onto a screw it sees.
    if (!c.step(
            "drive the screws with the machine", [&] { return headsShown(c) == 4; },
            [&] {
                for (int i = 0; i < 4; ++i) {
                    if (c.shows(kPopUp + "Heads/head#" + std::to_string(i))) continue;
                    const std::optional<Box> screw =
                        c.drawn(kPopUp + "Holes/" + kHoles[i] + "/screw");
                    if (!screw) continue;
                    // The child watches the machine at work until the screw's head shows.
                    const std::string head = kPopUp + "Heads/head#" + std::to_string(i);
                    if (bringEndOnto(c, kPopUp + "screwMachine", kMachineBit, *screw))
                        c.waitFor([&] { return c.shows(head); }, 8);
                    return;
                }
                c.wait(1);
            }))
        return false;
    return c.step(
        "shut the new door", [&] { return !active(c, "RepairPopUp"); },
        [&] {
            tapThingOrHint(c, kPopUp + "door");
            c.wait(1.5);
        });
}

bool putTheToysAway(Child& c) {
    if (!c.step(
            "open the cupboard", [&] { return c.shows("Placing/cupboard/open"); },
            [&] { tapThingOrHint(c, "Placing/cupboard/closed"); }))
        return false;
    for (const char* toy : {"teddy", "book", "toyCar"}) {
        auto inPlace = [&] {
            const std::vector<std::string> paths = named(c, toy);
            return !paths.empty() && paths[0].find("/slot") != std::string::npos;
        };
        if (!c.step(std::string("the ") + toy + " onto a shelf", inPlace, [&] {
                // Shut again (a stray tap on its door): opened first.
                if (!c.shows("Placing/cupboard/open")) {
                    tapThingOrHint(c, "Placing/cupboard/closed");
                    return;
                }
                // The top shelf until it is full.
                const bool topFull = !c.look("Placing/shelfTop/slot#1")["children"].empty();
                const std::string shelf = topFull ? "Placing/shelfBottom" : "Placing/shelfTop";
                carryTo(c, "Placing/" + std::string(toy), around(c, shelf, 0.6f, 0.4f));
                c.wait(0.8);
            }))
            return false;
    }
    return true;
}

// How far the nearest hurdle still to come stands ahead of the ball, as drawn.
float hurdleAhead(Child& c) {
    const std::optional<Box> ball = c.drawn("MiniGamePopUp/ball");
    if (!ball) return std::numeric_limits<float>::max();
    float nearest = std::numeric_limits<float>::max();
    for (const std::string& h : named(c, "hurdle")) {
        const std::optional<Box> b = c.drawn(h);
        if (b && b->minX > ball->maxX && b->minX - ball->maxX < nearest)
            nearest = b->minX - ball->maxX;
    }
    return nearest;
}

int scoreOf(Child& c, const std::string& text) {
    const json t = c.look(text)["text"]["text"];
    return t.is_string() ? std::atoi(t.get<std::string>().c_str()) : 0;
}

// One run: a tap starts it; then the child taps once for each hurdle it saw come near, a
// reaction time after it saw it, until the run ends. The score it ends with.
int hurdleRun(Child& c) {
    c.tap(c.aimAt(around({0, -1}, 1, 1)));
    struct Seen {
        double at;
        float ahead;
    };
    std::deque<Seen> seen;
    float reach = kHurdleNear;
    float before = std::numeric_limits<float>::max();
    const double start = c.clock();
    while (!c.shows("MiniGamePopUp/GameOverScreen") && c.clock() - start < 120) {
        seen.push_back({c.clock(), hurdleAhead(c)});
        while (seen.size() > 1 && seen[1].at <= c.clock() - kReaction) seen.pop_front();
        const Seen then = seen.front();
        if (then.at <= c.clock() - kReaction) {
            if (then.ahead <= reach && before > reach) {
                c.tap(c.aimAt(around({0, -1}, 2, 1.5f)));
                reach = kHurdleNear + float(c.chance() * 2 - 1) * kHurdleNearSpread;
            }
            before = then.ahead;
        }
        c.send({{"cmd", "frames"}, {"n", 2}});
    }
    return scoreOf(c, "MiniGamePopUp/UI/scoreText");
}

bool playTheHurdles(Child& c) {
    if (!c.step(
            "open the TV's game", [&] { return active(c, "MiniGamePopUp"); },
            [&] { tapThingOrHint(c, "MiniGame/tv"); }))
        return false;
    bool scored = false;
    return c.step(
        "the hurdle jump", [&] { return scored && !active(c, "MiniGamePopUp"); },
        [&] {
            if (!scored) {
                scored = hurdleRun(c) > 0;
                if (!scored) ++c.record().failedRuns;
                c.react();
                c.pressButton(scored ? "MiniGamePopUp/UI/exitButton"
                                     : "MiniGamePopUp/UI/restartButton");
            } else if (active(c, "MiniGamePopUp/UI/exitButton")) {
                c.pressButton("MiniGamePopUp/UI/exitButton");
            }
            c.wait(0.5);
        });
}

}  // namespace

bool playLounge(Child& c) {
    return playRoom(c, "lounge", 0.5, [&] {
        return cleanTheStains(c) && mendTheDoor(c) && putTheToysAway(c) && playTheHurdles(c);
    });
}

}  // namespace tn::player
