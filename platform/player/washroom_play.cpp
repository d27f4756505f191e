// The washroom as a child plays it: the stains, the geyser mended in its pop-up, the bath things
// put on the shelf and in the basket, and the toy platformer run with one finger: held on the
// stick towards a way, lifted, and a tap on jump, which leaps the germ the way it looks.
#include <algorithm>
#include <cmath>

#include "platform/player/room_plays.h"
#include "platform/player/room_steps.h"

namespace tn::player {
namespace {

const std::string kPopUp = "RepairPopUp/";
const std::string kGame = "MiniGamePopUp/";
const std::string kGerm = "MiniGamePopUp/germ";
// A transmitter wire's plug: the top of its picture.
constexpr Spot kPlug{0.5f, 0.95f};
// How far the finger pushes the stick's knob aside (world units).
constexpr float kStickPush = 0.8f;
// The child lets go of the stick when it sees the germ this near to where it wants it (the lift
// comes a reaction time later).
constexpr float kNearEnough = 0.9f;
// A leap up onto a shelf goes from about this far before its near end: the child has seen
// where a leap lands.
constexpr float kLeapBefore = 1.3f;
// What the germ stands on counts as the same floor within this height (world units).
constexpr float kSameLevel = 0.5f;

// Gone from the view, or never drawn.
bool offView(Child& c, const std::string& path) {
    const std::optional<Box> b = c.drawn(path);
    return !b || b->minX > 5.25f || b->maxX < -5.25f || b->minY > 3.5f || b->maxY < -3.5f;
}

bool tapUntil(Child& c, const std::string& name, const std::function<bool()>& done,
              const std::string& thing, double pause) {
    return c.step(name, done, [&] {
        tapThingOrHint(c, thing);
        c.wait(pause);
    });
}

bool mendTheGeyser(Child& c) {
    if (!tapUntil(
            c, "open the geyser", [&] { return active(c, "RepairPopUp"); }, "Repair/geyser", 0.8))
        return false;
    const std::string jointHint = kPopUp + "Hints/brokenJointHint";
    if (!c.step(
            "shut the water", [&] { return active(c, jointHint); },
            [&] {
                for (const char* valve : {"valve#0", "valve#1"}) {
                    tapThingOrHint(c, kPopUp + valve);
                    c.wait(1.2);
                }
                c.wait(1.2);
            }))
        return false;
    const std::string broken = kPopUp + "brokenJoint";
    if (!tapUntil(
            c, "take the broken joint out", [&] { return offView(c, broken); }, broken, 3.2))
        return false;
    const std::string joint = kPopUp + "new joint", jointArea = kPopUp + "newJointArea";
    if (!carryStep(
            c, "the new joint in", joint, jointArea,
            [&] { return near(c, joint, jointArea, 0.1f); }, 0.3f))
        return false;
    if (!c.step(
            "the wire up to its joint", [&] { return active(c, kPopUp + "connectedWire"); },
            [&] {
                // Its cable hangs far down: the child takes the plug at its top.
                c.press(c.aimAt(around(c, kPopUp + "wire", 0.4f, 0.4f)));
                c.react();
                c.bringTo(c.aimAt(around(c, kPopUp + "wireJoint", 0.3f, 0.3f)));
                c.wait(1.2);
            }))
        return false;
    for (const char* colour : {"Red", "Blue"}) {
        const std::string wire = kPopUp + "transWire" + colour;
        const std::string socket = kPopUp + "socket" + colour;
        if (!c.step(
                std::string("the ") + colour + " wire into its socket",
                [&] {
                    const std::optional<Spot> w = where(c, wire), s = where(c, socket);
                    return w && s && std::fabs(w->x - s->x) < 0.05f && w->y < s->y;
                },
                [&] {
                    bringEndOnto(c, wire, kPlug, around(c, socket, 0.2f, 0.2f));
                    c.wait(1.5);
                }))
            return false;
    }
    // The meter counts up; then the valves open the water again.
    c.waitFor([&] { return active(c, kPopUp + "Hints/valveHint"); }, 8);
    return c.step(
        "open the water again", [&] { return !active(c, "RepairPopUp"); },
        [&] {
            for (const char* valve : {"valve#0", "valve#1"}) {
                if (!active(c, "RepairPopUp")) return;
                tapThingOrHint(c, kPopUp + valve);
                c.wait(1.2);
            }
            c.wait(1.5);
        });
}

// A place with a free slot: the shelf or the basket (each takes two), the one meant first.
std::string placeFor(Child& c, const std::string& meant) {
    for (const std::string& area :
         {meant, std::string(meant == "Placing/PlacingObject" ? "Placing/PlacingObject 1"
                                                              : "Placing/PlacingObject")})
        for (const char* slot : {"/slot", "/slot#1"})
            if (c.look(area + slot)["children"].empty()) return area;
    return meant;
}

// Any thing goes on the shelf or in the basket; the child takes the bath things to the shelf
// and the toys to the basket while there is room.
bool putTheBathThingsAway(Child& c) {
    const struct {
        const char* thing;
        const char* area;
    } kThings[] = {{"shampoo", "PlacingObject"},
                   {"toothCup", "PlacingObject"},
                   {"toyBoat", "PlacingObject 1"},
                   {"toyFish", "PlacingObject 1"}};
    for (const auto& t : kThings) {
        auto inPlace = [&] {
            const std::vector<std::string> paths = named(c, t.thing);
            return !paths.empty() && paths[0].find("/slot") != std::string::npos;
        };
        if (!c.step(std::string("the ") + t.thing + " away", inPlace, [&] {
                const std::string area = placeFor(c, std::string("Placing/") + t.area);
                carryTo(c, "Placing/" + std::string(t.thing), around(c, area, 0.4f, 0.4f));
                c.wait(1.2);
            }))
            return false;
    }
    return true;
}

// ---- the platformer ----

// Where the germ stands: the middle of the bottom of its picture.
std::optional<Spot> feet(Child& c) {
    const std::optional<Box> g = c.drawn(kGerm);
    if (!g) return std::nullopt;
    return Spot{g->center().x, g->minY};
}

bool playing(Child& c) {
    // The game-over screen waits above the view until the last heart is gone.
    return active(c, "MiniGamePopUp") &&
           c.look(kGame + "UI/gameOverScreen")["position"][1].get<float>() > 4;
}

// The shelf whose top is nearest below `at` and under it; none when only the floor is.
std::optional<Box> shelfUnder(Child& c, Spot at) {
    std::optional<Box> best;
    for (const std::string& s : named(c, "shelf")) {
        const std::optional<Box> b = c.drawn(s);
        if (!b || at.x < b->minX || at.x > b->maxX || b->maxY > at.y + kSameLevel) continue;
        if (!best || b->maxY > best->maxY) best = b;
    }
    return best;
}

// What the child goes for next: the power mushroom once it is out, the door once it shows,
// else the mushroom it sees nearest (a climb counting more than a walk).
std::optional<Box> nextThing(Child& c, Spot from) {
    if (const std::optional<Box> door = c.drawn(kGame + "door");
        door && c.look(kGame + "door")["sprites"][0]["color"][3].get<float>() > 0.9f)
        return door;
    if (const std::optional<Box> power = c.drawn(kGame + "powerMushroom")) return power;
    std::optional<Box> best;
    float bestCost = 0;
    for (const std::string& m : named(c, "mushroom")) {
        const std::optional<Box> b = c.drawn(m);
        if (!b) continue;
        const float cost = std::fabs(b->center().x - from.x) + 3 * std::fabs(b->minY - from.y);
        if (!best || cost < bestCost) best = b, bestCost = cost;
    }
    return best;
}

bool facesRight(Child& c) {
    return std::fabs(c.look(kGerm)["rotation"][1].get<float>()) > 90;
}

// The stick held over towards `x` until the child sees the germ near it, then lifted.
void runTo(Child& c, float x) {
    const std::optional<Spot> stick = where(c, kGame + "UI/joystick");
    std::optional<Spot> at = feet(c);
    if (!stick || !at) return;
    const float way = x > at->x ? 1.0f : -1.0f;
    c.press(c.aimAt(around(*stick, 0.25f, 0.25f)));
    c.moveTo(c.finger() + Spot{way * kStickPush, 0});
    // Something popping out of the bubble box catches the child's eye.
    const bool powerOut = c.shows(kGame + "powerMushroom");
    for (int frame = 0; frame < 600 && playing(c); frame += 2) {
        at = feet(c);
        if (!at || (x - at->x) * way < kNearEnough || c.shows(kGame + "powerMushroom") != powerOut)
            break;
        c.send({{"cmd", "frames"}, {"n", 2}});
    }
    c.react();
    c.lift();
}

// A quick tap on the stick's side: the germ turns that way and hardly moves.
void turnTo(Child& c, float way) {
    const std::optional<Spot> stick = where(c, kGame + "UI/joystick");
    if (!stick) return;
    c.tap(c.aimAt(around(*stick + Spot{way * kStickPush, 0}, 0.15f, 0.15f)));
}

void tapJump(Child& c) {
    if (const std::optional<Spot> button = where(c, kGame + "UI/jumpButton"))
        c.tap(c.aimAt(around(*button, 0.6f, 0.6f)));
}

// One go at the next thing: a run to it on this level or down to it, or, when it is higher up,
// a run to about a leap before its shelf, a turn its way and a leap.
void goForTheNextThing(Child& c) {
    const std::optional<Spot> at = feet(c);
    if (!at) return;
    const std::optional<Box> thing = nextThing(c, *at);
    if (!thing) {
        c.wait(0.5);
        return;
    }
    const Spot goal{thing->center().x, thing->minY};
    if (goal.y < at->y + kSameLevel) {
        runTo(c, goal.x);
        c.wait(1.0);
        return;
    }
    const float way = goal.x > at->x ? 1.0f : -1.0f;
    const std::optional<Box> shelf = shelfUnder(c, goal);
    // Up in the air (the power mushroom): a leap from about under it goes through it.
    const float takeOff =
        !shelf ? goal.x : (way > 0 ? shelf->minX : shelf->maxX) - way * kLeapBefore;
    if (std::fabs(takeOff - at->x) > kNearEnough) runTo(c, takeOff);
    c.react();
    if (facesRight(c) != (way > 0)) {
        turnTo(c, way);
        c.react();
    }
    tapJump(c);
    c.wait(1.5);
}

// One run of the game, until it is won (the pop-up closes) or lost (the game-over screen).
bool platformerRun(Child& c) {
    const double start = c.clock();
    while (playing(c) && c.clock() - start < kStepLimit) {
        goForTheNextThing(c);
        c.react();
    }
    return !active(c, "MiniGamePopUp");
}

bool playThePlatformer(Child& c) {
    if (!tapUntil(
            c, "open the toy game", [&] { return active(c, "MiniGamePopUp"); }, "MiniGame/gameBox",
            0.8))
        return false;
    c.waitFor([&] { return !c.shows(kGame + "dialogueBox"); }, 7);
    c.react();
    return c.step(
        "the platformer", [&] { return !active(c, "MiniGamePopUp"); },
        [&] {
            if (playing(c)) {
                if (!platformerRun(c)) ++c.record().failedRuns;
                return;
            }
            if (c.look(kGame + "UI/gameOverScreen/restartButton")["button"]["interactable"] == true)
                c.pressButton(kGame + "UI/gameOverScreen/restartButton");
            c.wait(0.5);
        });
}

}  // namespace

bool playWashroom(Child& c) {
    return playRoom(c, "washroom", 0.5, [&] {
        return cleanTheStains(c) && mendTheGeyser(c) && putTheBathThingsAway(c) &&
               playThePlatformer(c);
    });
}

}  // namespace tn::player
