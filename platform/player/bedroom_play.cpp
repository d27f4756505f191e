// The bedroom as a child plays it: the stains, the air conditioner mended in its pop-up with
// its wires, the things put away in three cupboards and the shirts coloured at the easel.
#include "platform/player/room_plays.h"
#include "platform/player/room_steps.h"

namespace tn::player {
namespace {

const std::string kPopUp = "RepairPopUp/";
const std::string kWires = "RepairPopUp/WirePopUp/";

// The repair has a fixed order: parts off, fan in, net back, wires, lid. Each step's end is read
// from the game's own state, not from what the finger did, so a missed tap or a dropped part just
// leads to another try.
bool mendTheAirConditioner(Child& c) {
    if (!c.step(
            "open the air conditioner", [&] { return active(c, "RepairPopUp"); },
            [&] { tapThingOrHint(c, "Repair/airConditioner"); }))
        return false;
    for (const char* part : {"lid", "net", "brokenFan"}) {
        const std::string path = kPopUp + part;
        // A part is off once it stands beyond x = 5.25, the right edge of the view. A part with no
        // place to read counts as x = 0, so the step goes on.
        if (!c.step(
                std::string("take off: ") + part,
                [&] { return where(c, path).value_or(Spot{}).x > 5.25f; },
                [&] {
                    tapThingOrHint(c, path);
                    // With the 0.6 s reaction after each try, the part has 1.8 s to move before
                    // the child looks again.
                    c.wait(1.2);
                }))
            return false;
    }
    const std::string fanArea = kPopUp + "fanArea";
    if (!carryStep(c, "the new fan in", kPopUp + "newFan", fanArea,
                   [&] { return near(c, kPopUp + "newFan", fanArea, 0.1f); }))
        return false;
    // The net's end is told by the wiring object showing up, not by where the net lies.
    if (!carryStep(c, "the net back", kPopUp + "net", kPopUp + "fanNetArea",
                   [&] { return active(c, kPopUp + "wireObject"); }))
        return false;
    if (!c.step(
            "open the wiring", [&] { return active(c, kPopUp + "WirePopUp"); },
            [&] { tapThingOrHint(c, kPopUp + "wireObject"); }))
        return false;
    for (const char* colour : {"Yellow", "Red", "Blue"}) {
        const std::string socket = kWires + "socket" + colour;
        if (!c.step(
                std::string("the ") + colour + " wire",
                // Mended, it shows (its own flag: the last one goes with the pop-up).
                [&] { return c.look(kWires + "mended" + colour).value("active", false); },
                [&] {
                    // Closed again (a stray tap beside it): opened first.
                    if (!active(c, kPopUp + "WirePopUp")) {
                        // This try only opens the pop-up again; the wire is carried on the next
                        // one, after a fresh look.
                        tapThingOrHint(c, kPopUp + "wireObject");
                        return;
                    }
                    carryTo(c, kWires + "wire" + colour, around(c, socket, 0.4f, 0.4f));
                    c.wait(1.2);
                }))
            return false;
    }
    // The result is not used: after 3 s at most the lid is tried whether or not the wiring has
    // closed.
    c.waitFor([&] { return !active(c, kPopUp + "WirePopUp"); }, 3);
    // The whole repair pop-up going away ends the repair, so the lid's own place is not checked.
    return carryStep(c, "the lid back", kPopUp + "lid", kPopUp + "compressorLidArea",
                     [&] { return !active(c, "RepairPopUp"); });
}

// The table is all that is the bedroom's own here: five things over three cupboards, each row with
// its paths and the things that go in it. The play itself is in putAway.
bool putEverythingAway(Child& c) {
    return putAway(
        c, {
               {"toy cupboard",
                "Placing/toyCupboard/new",
                "Placing/toyCupboard/open",
                "PlacingObject",
                {"robot", "blocks"}},
               {"shoe cabinet",
                "Placing/shoeCabinet/new 1",
                "Placing/shoeCabinet/open 1",
                "PlacingObject 1",
                {"shoes"}},
               {"wardrobe", "Placing/wardrobe/door", "", "PlacingObject 10", {"sweater", "socks"}},
           });
}

// The colouring ends when the pop-up is no longer active, so it must be seen open first; otherwise
// the second step would count as done without a tap.
bool colourTheShirts(Child& c) {
    const std::string game = "MiniGamePopUp";
    if (!c.step(
            "open the easel", [&] { return active(c, game); },
            [&] { tapThingOrHint(c, "MiniGame/easelPicture"); }))
        return false;
    // Each spot the hint hands point at is tapped in turn, as they show.
    return c.step(
        "colour the shirts", [&] { return !active(c, game); },
        [&] {
            const std::vector<Box> hints = c.hintsShown();
            if (hints.empty()) {
                c.wait(0.3);
                return;
            }
            // The hand is picked at random, so the same one may come twice running. With 3 hints a
            // chance of 0.5 gives index 1; the remainder keeps the index in range even if the
            // chance rounds up to 1.
            c.tap(c.aimAt(hints[size_t(c.chance() * double(hints.size())) % hints.size()]));
            c.wait(0.3);
        });
}

}  // namespace

// The tasks run in this order and the first one that fails ends the room.
bool playBedroom(Child& c) {
    return playRoom(c, "bedroom", 0.5, [&] {
        return cleanTheStains(c) && mendTheAirConditioner(c) && putEverythingAway(c) &&
               colourTheShirts(c);
    });
}

}  // namespace tn::player
