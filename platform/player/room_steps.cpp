#include "platform/player/room_steps.h"

#include <limits>

namespace tn::player {
namespace {

// Which part of each tool's picture does the work, as fractions of its drawn box from the
// bottom left: the mop's head and the brush's bristles at the bottom, the sponge all over.
struct Tool {
    const char* path;
    Spot workingEnd;
    const char* stain;
    const char* step;
};
const Tool kTools[] = {
    {"Cleaning/mop", {0.5f, 0.15f}, "puddle", "mop the puddles"},
    {"Cleaning/brush", {0.5f, 0.25f}, "web", "brush the cobwebs"},
    {"Cleaning/sponge", {0.5f, 0.5f}, "dirt", "soap the sponge and wipe the dirt"},
};

// How far from where a thing goes a hint may point and still be taken as showing that place.
constexpr float kHintReach = 1.5f;
// How far the finger swings to and fro over a stain (fractions of its width).
constexpr float kScrubSwing = 0.35f;

bool anyDrawn(Child& c, const std::vector<std::string>& paths) {
    for (const std::string& p : paths)
        if (c.shows(p)) return true;
    return false;
}

// Of the stains drawn, the one nearest to `near`.
std::optional<std::string> stainNear(Child& c, const std::vector<std::string>& stains, Spot near) {
    std::optional<std::string> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const std::string& p : stains) {
        const std::optional<Box> b = c.drawn(p);
        if (b && distance(b->center(), near) < bestDistance) {
            best = p;
            bestDistance = distance(b->center(), near);
        }
    }
    return best;
}

// One try with a tool: it is taken, and while hints show the child takes its working end to
// the stain under one of them and rubs there a while; a hint over the soap bottle has the
// tool (the sponge) brought onto the bottle and let go.
void scrubWith(Child& c, const Tool& tool, const std::vector<std::string>& stains) {
    const std::optional<Box> before = c.drawn(tool.path);
    if (!before) return;
    c.press(c.aimAt(*before));
    c.react();
    // Taken, the tool has come to the finger: where its working end is now, from the finger.
    const std::optional<Box> picture = c.drawn(tool.path);
    if (!picture) return;
    const Spot end = picture->at(tool.workingEnd.x, tool.workingEnd.y) - c.finger();
    for (int look = 0; look < 8; ++look) {
        const std::vector<Box> hints = c.hintsShown();
        if (hints.empty() || c.chance() < kGiveUpChance) break;
        const Spot pointed =
            hints[size_t(c.chance() * double(hints.size())) % hints.size()].center();
        if (const std::optional<Box> bottle = c.drawn("Cleaning/soapBottle");
            bottle && distance(bottle->center(), pointed) < 1.0f) {
            c.moveTo(c.aimAt(*bottle) - end);
            break;
        }
        const std::optional<std::string> stain = stainNear(c, stains, pointed);
        if (!stain) break;
        const std::optional<Box> box = c.drawn(*stain);
        const Spot at = c.aimAt(*box) - end;
        c.moveTo(at);
        // The child rubs until the stain is gone, or for a while before it looks again.
        const Spot swing{box->width() * kScrubSwing, 0};
        const double until = c.clock() + kScrubSeconds;
        for (int side = 1; c.clock() < until && c.shows(*stain); side = -side)
            c.moveTo(at + swing * float(side));
    }
    c.lift();
}

}  // namespace

std::optional<Spot> where(Child& c, const std::string& path) {
    const json o = c.look(path);
    if (o.is_null()) return std::nullopt;
    return Spot{o["position"][0].get<float>(), o["position"][1].get<float>()};
}

bool active(Child& c, const std::string& path) {
    const json o = c.look(path);
    return o.is_object() && o.value("activeInHierarchy", false);
}

bool near(Child& c, const std::string& a, const std::string& b, float within) {
    const std::optional<Spot> p = where(c, a), q = where(c, b);
    return p && q && distance(*p, *q) < within;
}

Box around(Spot at, float halfWidth, float halfHeight) {
    return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
}

Box around(Child& c, const std::string& path, float halfWidth, float halfHeight) {
    return around(where(c, path).value_or(Spot{100, 100}), halfWidth, halfHeight);
}

std::optional<Box> hintNear(Child& c, Spot near, const std::optional<Box>& besides) {
    std::optional<Box> best;
    for (const Box& h : c.hintsShown()) {
        if (besides && besides->contains(h.center())) continue;
        if (!best || distance(h.center(), near) < distance(best->center(), near)) best = h;
    }
    return best;
}

std::vector<std::string> named(Child& c, const std::string& name) {
    return c.send({{"cmd", "find"}, {"name", name}}).value("paths", std::vector<std::string>{});
}

void tapThingOrHint(Child& c, const std::string& path) {
    const std::optional<Box> picture = c.drawn(path);
    const Spot near = picture ? picture->center() : where(c, path).value_or(Spot{});
    const std::optional<Box> hint = hintNear(c, near);
    // A hand over the picture shows which thing to tap: the child taps the thing.
    if (hint && !(picture && picture->contains(hint->center()))) {
        c.tap(c.aimAt(*hint));
        return;
    }
    if (picture) c.tap(c.aimAt(*picture));
}

bool carryTo(Child& c, const std::string& path, const Box& place) {
    const std::optional<Box> thing = c.drawn(path);
    if (!thing) return false;
    const Spot hold = c.aimAt(*thing);
    c.press(hold);
    c.react();
    // A hint over the thing itself showed which to take, not where it goes. Taken, the thing
    // has come to the finger, so the finger goes where the thing should.
    std::optional<Box> hint = hintNear(c, place.center(), thing);
    // A hint far from where the thing goes is for something else (a shut cupboard).
    if (hint && distance(hint->center(), place.center()) > kHintReach) hint.reset();
    const Spot to = c.aimAt(hint ? *hint : place);
    return c.bringTo(to);
}

bool carryStep(Child& c, const std::string& name, const std::string& thing,
               const std::string& place, const std::function<bool()>& done, float half) {
    return c.step(name, done, [&] {
        carryTo(c, thing, around(c, place, half, half));
        c.wait(1.2);
    });
}

bool bringEndOnto(Child& c, const std::string& path, Spot end, const Box& target) {
    const std::optional<Box> before = c.drawn(path);
    if (!before) return false;
    c.press(c.aimAt(*before));
    c.react();
    const std::optional<Box> picture = c.drawn(path);
    if (!picture) return false;
    const Spot to = c.aimAt(target) - (picture->at(end.x, end.y) - c.finger());
    return c.bringTo(to);
}

bool putAway(Child& c, const std::vector<Cupboard>& cupboards) {
    for (const Cupboard& k : cupboards) {
        const std::string door = k.door;
        // A sliding door has rolled past the middle of its cupboard when it is open.
        auto open = [&] {
            if (*k.shown) return c.shows(k.shown);
            const json d = c.look(door);
            return !d.is_null() && d["localPosition"][0].get<float>() < 0;
        };
        if (!c.step(std::string("open the ") + k.name, open, [&] {
                tapThingOrHint(c, door);
                c.wait(0.8);
            }))
            return false;
        const std::string area = std::string("Placing/") + k.area;
        for (const char* thing : k.things) {
            auto inPlace = [&] {
                const std::vector<std::string> paths = named(c, thing);
                return !paths.empty() && paths[0].rfind(area + "/slot", 0) == 0;
            };
            if (!c.step(std::string("the ") + thing + " away", inPlace, [&] {
                    // Shut again (a stray tap on its door): opened first.
                    if (!open()) {
                        tapThingOrHint(c, door);
                        return;
                    }
                    carryTo(c, "Placing/" + std::string(thing), around(c, area, 0.4f, 0.4f));
                    c.wait(1.2);
                }))
                return false;
        }
    }
    return true;
}

bool cleanTheStains(Child& c) {
    for (const Tool& tool : kTools) {
        const std::vector<std::string> stains = named(c, tool.stain);
        const bool done = c.step(
            tool.step, [&] { return !anyDrawn(c, stains); }, [&] { scrubWith(c, tool, stains); });
        if (!done) return false;
        // The tool flies off before the next can be taken.
        c.waitFor([&] { return !c.shows(tool.path) || where(c, tool.path).value_or(Spot{}).x > 6; },
                  3);
    }
    return true;
}

bool leaveByTheButton(Child& c) {
    auto left = [&] { return c.send({{"cmd", "state"}})["scene"] == "LoadingScene"; };
    return c.step(
        "the level-end button", left,
        [&] {
            if (active(c, "UI/button")) {
                c.pressButton("UI/button");
                c.wait(1.5);
            } else {
                c.wait(0.5);
            }
        },
        true);
}

bool playRoom(Child& c, const std::string& room, double settle,
              const std::function<bool()>& tasks) {
    c.startRoom(room);
    c.wait(settle);
    const bool done = tasks() && leaveByTheButton(c);
    c.record().done = done;
    return done;
}

}  // namespace tn::player
