#pragma once
#include <array>
#include <string_view>

namespace tn {

// How a release inside a pop-up treats the held object.
struct PopUpRelease {
    bool ignored = false;     // nothing happens at all: the object stays held
    bool returns = true;      // it jumps back to where it was picked
    bool animatorOn = false;  // its animator is switched on again
};

// What happens to the lists when a placing area is full.
enum class FullArea {
    HintAndDoor,  // its hint and its `openDoor` entry go with it (the lists stay parallel)
    Hint,         // its hint goes with it
    NamedHint,    // only the areas named in `namedHintAreas` take their hint with them
};

// Where one room's frame differs from the others; everything else is the same in every room.
struct RoomRules {
    int roomNumber = 0;  // written to "LevelPassed" when the level is over
    const char* repairFlagName = "";

    // start
    bool stopAtStart = false;  // touches wait until the room frees them

    // cleaning
    bool soapMakesDirtTrigger = false;  // soaping turns the dirt into triggers (else: on)

    // placing
    bool hasCupboards = true;  // `openDoor`, `holdItem` and the tick's placing step
    bool pickShowsPlacingHints = false;
    bool dropHidesPlacingHints = false;
    bool dropStandsUpright = false;
    FullArea fullArea = FullArea::HintAndDoor;
    std::array<std::string_view, 3> namedHintAreas{};
    // The last placement hides the first hint, drops the first `openDoor` entry, and afterwards
    // empties the hints and closes the task.
    bool placingEndClearsHints = false;

    // release
    bool releaseClearsHoldItem = true;
    PopUpRelease repairRelease;
    PopUpRelease miniGameRelease;

    // pop-ups
    bool miniGameDialogue = true;   // the mini-game opens behind a dialogue box
    bool miniGameRepeats = false;   // it can be played again; only its first close ends a task
    bool closeWaitsLonger = false;  // the close waits 1 s before the effect and 1.5 s after
    bool forgetsPopUpOnClose = false;

    // level end
    bool levelEndFreesTouch = false;  // touches work again once `button` shows
};

}  // namespace tn
