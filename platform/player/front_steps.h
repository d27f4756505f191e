#pragma once
// The screens around the rooms as a child goes through them: the main menu (the consent
// question a grown-up answers on a first start, then the play button), the loading screen, the
// selection screen (a card's video when it asks for one, then its play button) and the way
// back to the main menu. Each is a step of the child's record, under the screen's name.
#include <string>

#include "platform/player/child.h"
#include "platform/player/room_plays.h"

namespace tn::player {

inline constexpr const char* kMainMenu = "1. MainMenu Scene";
inline constexpr const char* kSelection = "2. Selection Scene";
inline constexpr const char* kLoading = "LoadingScene";

// On the main menu of a first start: the consent pop-up answered yes once it asks (done at
// once when consent was asked before).
bool answerTheConsent(Child& c);
// On the selection screen with `room`'s card ("kitchen") chosen: its video button, yes, and the
// video watched to its reward.
bool watchTheCardsVideo(Child& c, const std::string& room);
// On the main menu: consent given when its pop-up asks (a grown-up's "yes"), then the play
// button until the selection screen shows.
bool leaveTheMainMenu(Child& c);
// On the selection screen with `room`'s card at the rim: its video watched when the card asks
// for one, then the play button until the room shows.
bool openTheRoom(Child& c, const RoomPlay& room);
// Back on the selection screen after the last room: the party let on when it plays, then the
// home button until the main menu shows.
bool backToTheMainMenu(Child& c);

// The whole game from the main menu: every room in the game's order to its level-end button,
// then back to the main menu. False when a step was not done in its time: the child's record
// then names the place (a room or a screen) and its last step is the one not done.
bool playTheWholeGame(Child& c);

}  // namespace tn::player
