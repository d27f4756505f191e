// The kitchen as a child plays it: the stains, the cupboard's hinge mended with the screwdriver
// turned round and round, the pots and mugs put away, and the plate game's food caught.
#include <cmath>
#include <deque>

#include "platform/player/room_plays.h"
#include "platform/player/room_steps.h"

namespace tn::player {
namespace {

const std::string kPopUp = "RepairPopUp/";
const std::string kGame = "MiniGamePopUp/";
// The screwdriver's bit: the top of its picture.
constexpr Spot kScrewdriverBit{0.5f, 0.95f};
// How far from the handle's middle the finger circles, and how long one go at it lasts before
// the finger comes off.
constexpr float kTurnRadius = 0.9f;
constexpr double kTurnSeconds = 4;

std::string nth(const std::string& path, int k) {
    return k ? path + "#" + std::to_string(k) : path;
}

// Goes round the handle the way its arrow shows (mirrored: anticlockwise) at a child's speed,
// until it goes away or the finger comes off.
void turnTheHandle(Child& c) {
    const std::optional<Box> handle = c.drawn(kPopUp + "handle");
    if (!handle) return;
    const bool anticlockwise = c.look(kPopUp + "turnArrow")["sprites"][0].value("flipX", false);
    const Spot middle = handle->center();
    float angle = float(c.chance() * 2 * M_PI);
    auto at = [&] { return middle + Spot{std::cos(angle), std::sin(angle)} * kTurnRadius; };
    c.press(c.aimAt(around(at(), 0.1f, 0.1f)));
    // A step of the finger each frame at the child's speed, round the circle.
    const float step = kDragSpeed / 60 / kTurnRadius * (anticlockwise ? 1.0f : -1.0f);
    const double until = c.clock() + kTurnSeconds;
    for (int frame = 0; c.clock() < until; ++frame) {
        angle += step;
        c.moveTo(at());
        if (frame % 10 == 0 && !c.shows(kPopUp + "handle")) break;
    }
    c.lift();
}

// One go with the screwdriver: turning when its handle shows, else its bit brought onto where
// a hint points, or onto `target`.
void screwdriverOn(Child& c, const std::optional<Box>& target) {
    if (c.shows(kPopUp + "handle")) {
        turnTheHandle(c);
        return;
    }
    const std::vector<Box> hints = c.hintsShown();
    if (!hints.empty()) {
        bringEndOnto(c, kPopUp + "screwdriver", kScrewdriverBit, hints.front());
    } else if (target) {
        bringEndOnto(c, kPopUp + "screwdriver", kScrewdriverBit, *target);
    }
    c.wait(0.8);
}

// The rate-us pop-up may ask (at the start, or once the hinge's hint shows): a child presses
// "later" (the grown-ups' choice).
void laterToRateUs(Child& c) {
    if (!active(c, "UI/RateUs/popUp")) return;
    c.react();
    c.pressButton("UI/RateUs/popUp/panel/later");
    c.wait(0.6);
}

bool mendTheHinge(Child& c) {
    if (!c.step(
            "open the cupboard's hinge", [&] { return active(c, "RepairPopUp"); },
            [&] {
                laterToRateUs(c);
                tapThingOrHint(c, "Repair/brokenCupboard");
            }))
        return false;
    auto oldScrewShown = [&]() -> std::optional<Box> {
        for (int k = 0; k < 3; ++k)
            if (const std::optional<Box> b = c.drawn(nth(kPopUp + "oldScrew", k))) return b;
        return std::nullopt;
    };
    if (!c.step(
            "unscrew the old screws", [&] { return !oldScrewShown(); },
            [&] { screwdriverOn(c, oldScrewShown()); }))
        return false;
    const std::string hinge = kPopUp + "hinge", area = kPopUp + "hingeArea";
    if (!carryStep(c, "the new hinge in", hinge, area, [&] { return near(c, hinge, area, 0.1f); }))
        return false;
    auto emptyHole = [&]() -> std::string {
        for (int k = 0; k < 3; ++k)
            if (c.look(nth(kPopUp + "hole", k))["children"].empty()) return nth(kPopUp + "hole", k);
        return "";
    };
    if (!c.step(
            "a new screw into each hole", [&] { return emptyHole().empty(); },
            [&] {
                carryTo(c, kPopUp + "screwSet/screw", around(c, emptyHole(), 0.3f, 0.3f));
                c.wait(1.2);
            }))
        return false;
    return c.step(
        "tighten the new screws", [&] { return !active(c, "RepairPopUp"); },
        [&] {
            std::optional<Box> screw;
            for (int k = 0; k < 3 && !screw; ++k)
                screw = c.drawn(nth(kPopUp + "hole", k) + "/screw");
            screwdriverOn(c, screw);
        });
}

bool putEverythingAway(Child& c) {
    return putAway(c, {
                          {"upper cupboard",
                           "Placing/upperCupboard/close upper 1",
                           "Placing/upperCupboard/open upper 1",
                           "PlacingObject",
                           {"redMug", "teapot", "blueMug"}},
                          {"lower cupboard",
                           "Placing/lowerCupboard/doorRight",
                           "",
                           "PlacingObject 1",
                           {"fryingPan", "pot"}},
                      });
}

// ---- the plate game: food seen falling, caught where it was seen a reaction time ago ----

struct Food {
    std::string path;
    std::string plate;
    Box seen;
};
struct Look {
    double at;
    std::vector<Food> food;
};

std::vector<Food> foodInView(Child& c) {
    std::vector<Food> food;
    for (const char* name : {"apple", "cupcake", "cookie"}) {
        for (const std::string& path : named(c, name)) {
            if (path.find("Templates/") != std::string::npos) continue;
            const json o = c.look(path);
            const std::optional<Box> b = Child::drawnOf(o);
            // Well in view, above the plates.
            if (b && b->minY > -1.6f && b->maxY < 3.5f)
                food.push_back({path, kGame + o["tag"].get<std::string>() + "Plate", *b});
        }
    }
    return food;
}

bool catchTheFood(Child& c) {
    if (!c.step(
            "open the fruit basket", [&] { return active(c, "MiniGamePopUp"); },
            [&] { tapThingOrHint(c, "MiniGame/fruitBasketPicture"); }))
        return false;
    c.waitFor([&] { return !active(c, kGame + "dialogueBox"); }, 8);
    std::deque<Look> looks;
    return c.step(
        "the plate game", [&] { return !active(c, "MiniGamePopUp"); },
        [&] {
            // It watches until it saw food a reaction time ago, and reaches where it was then.
            for (;;) {
                looks.push_back({c.clock(), foodInView(c)});
                while (looks.size() > 1 && looks[1].at <= c.clock() - kReaction) looks.pop_front();
                if (!active(c, "MiniGamePopUp")) return;
                if (looks.front().at <= c.clock() - kReaction && !looks.front().food.empty()) break;
                c.send({{"cmd", "frames"}, {"n", 3}});
            }
            const Food f =
                looks.front().food[size_t(c.chance() * double(looks.front().food.size())) %
                                   looks.front().food.size()];
            looks.clear();
            c.press(c.aimAt(f.seen));
            const std::optional<Box> plate = c.drawn(f.plate);
            if (plate) c.bringTo(c.aimAt(*plate));
            c.lift();
        });
}

}  // namespace

bool playKitchen(Child& c) {
    return playRoom(c, "kitchen", 0.8, [&] {
        laterToRateUs(c);
        return cleanTheStains(c) && mendTheHinge(c) && putEverythingAway(c) && catchTheFood(c);
    });
}

}  // namespace tn::player
