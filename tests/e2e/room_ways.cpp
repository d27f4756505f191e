/*
 * Looks up, by scene name, how the tests play a room from start to button, and builds the name of
 * that room's selection card. Rooms with a separate mini-game step chain two player helpers in
 * order.
 */
#include "room_ways.h"

#include <map>
#include <string_view>

namespace tn::test {

const RoomWay* wayThrough(const RoomEntry& room) {
    // Built on the first call and kept until exit, so returned pointers stay valid; an unlisted
    // scene gives null.
    static const std::map<std::string_view, RoomWay> kWays = {
        // The hurdle run's panel shows the best score; a process that has seen it keeps its text.
        {"3. Lounge Scene",
         {"LoungeScript", false,
          [](Player& p, int round) { playLoungeToItsButton(p, round == 1 ? "1" : "0"); }}},
        {"4. Bedroom Scene",
         {"BedroomScript", false, [](Player& p, int) { playBedroomToItsButton(p); }}},
        {"5. Kitchen Scene",
         {"KitchenScript", true,
          [](Player& p, int) {
              playKitchenToTheMiniGame(p);
              playThePlateGame(p);
          }}},
        {"6. Washroom Scene",
         {"WashroomScript", true,
          [](Player& p, int) {
              playWashroomToTheMiniGame(p);
              playThePlatformer(p);
          }}},
    };
    auto it = kWays.find(room.scene);
    return it == kWays.end() ? nullptr : &it->second;
}

std::string cardOf(const RoomEntry& room) {
    return std::string(room.label) + "Card";
}

}  // namespace tn::test
