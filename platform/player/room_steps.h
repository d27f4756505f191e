#pragma once
// The steps every room shares, as a child plays them: the three stains cleaned with their
// tools, things taken to where a hint points or onto a place it sees, the level's end.
#include <functional>
#include <string>
#include <vector>

#include "platform/player/child.h"

namespace tn::player {

// Where the object stands (its position in the world); none when there is no such object.
std::optional<Spot> where(Child& c, const std::string& path);
// The object is there and active (shown, or showing what is under it).
bool active(Child& c, const std::string& path);
// Both objects are there and stand within `within` of each other.
bool near(Child& c, const std::string& a, const std::string& b, float within = 0.05f);
// A box about where the object stands (none there: an empty box far outside the view).
Box around(Child& c, const std::string& path, float halfWidth, float halfHeight);
// A box of half size `half` about `at`: a place the child sees in a picture around it.
Box around(Spot at, float halfWidth, float halfHeight);
// The shown hint nearest to `near` (of those not pointing into `besides`), or none.
std::optional<Box> hintNear(Child& c, Spot near, const std::optional<Box>& besides = std::nullopt);
// The paths of every object of that name.
std::vector<std::string> named(Child& c, const std::string& name);

// Taps the hint shown nearest to the thing at `path` when one shows, else the thing's picture.
void tapThingOrHint(Child& c, const std::string& path);
// Takes the thing at `path` and brings it where a hint shows once it is held (the one nearest to
// `place`), or onto `place` when none shows; false when it gave up or nothing was there.
bool carryTo(Child& c, const std::string& path, const Box& place);
// A step that carries the thing at `thing` onto the place at `place` (aiming within `half` of
// where it stands) and waits for it to settle; done when `done` holds.
bool carryStep(Child& c, const std::string& name, const std::string& thing,
               const std::string& place, const std::function<bool()>& done, float half = 0.4f);
// Takes the thing at `path` and brings the part of its picture at `end` (fractions of its drawn
// box from the bottom left: which end does the work) onto `target`; false when it gave up or
// nothing was there.
bool bringEndOnto(Child& c, const std::string& path, Spot end, const Box& target);

// A cupboard and the things that go into it.
struct Cupboard {
    const char* name;
    const char* door;   // tapped to open and shut
    const char* shown;  // what shows once it is open; "" for a door that slides aside
    const char* area;   // where the things go, under "Placing/"
    std::vector<const char*> things;
};
// Each cupboard opened (again whenever it is found shut) and its things carried in, a step
// each.
bool putAway(Child& c, const std::vector<Cupboard>& cupboards);

// The three kinds of stain of a room cleaned: the mop over the puddles, the brush over the
// cobwebs, the sponge soaped at its bottle and over the dirt. A step each.
bool cleanTheStains(Child& c);
// The level-end button pressed once it shows; done when the loading screen comes.
bool leaveByTheButton(Child& c);

// A room played from its start: the child looks for `settle` seconds, then plays `tasks`
// (every step recorded under the room's name) and leaves by the level-end button; the room's
// record is done when all of it was.
bool playRoom(Child& c, const std::string& room, double settle, const std::function<bool()>& tasks);

}  // namespace tn::player
