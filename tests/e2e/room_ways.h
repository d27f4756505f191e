#pragma once
// How the tests play each room of the game's list (shell/scene_catalogue.h), from the room's
// start to its button: a room added to the list without a way here fails the whole-game test and
// the soak.
#include <functional>
#include <string>

#include "game_player.h"
#include "shell/scene_catalogue.h"

namespace tn::test {

struct RoomWay {
    const char* controller;  // the room's controller on its main camera
    bool video;              // its card asks for a rewarded video before its first visit
    // From the room's start to its button; `round` counts the times the process has played the
    // whole game (from 1).
    std::function<void(Player&, int round)> play;
};

// The way through `room`, or none when the tests have none for it.
const RoomWay* wayThrough(const RoomEntry& room);
// The room's card on the selection screen's strip ("loungeCard").
std::string cardOf(const RoomEntry& room);

}  // namespace tn::test
