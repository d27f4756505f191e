/*
 * Plays the screens around the rooms: consent, main menu, room selection and loading, and strings
 * them together with the rooms into a whole game. Each function is a chain of Child steps that
 * returns false at the first one to run out of time, which ends the play. The steps here all ask
 * for a tap on their own, so the child never wanders over these screens.
 */
#include "platform/player/front_steps.h"

#include "platform/player/room_steps.h"

namespace tn::player {
namespace {

// The button is shown and takes a press.
bool pressable(Child& c, const std::string& path) {
    // A missing object, a hidden one and a button that does not say it is interactable all count
    // as not pressable.
    const json o = c.look(path);
    return o.is_object() && o.value("activeInHierarchy", false) && o.contains("button") &&
           o["button"].value("interactable", false);
}

// A screen's step: the button at `path` pressed (when it shows) until `done` holds.
bool pressUntil(Child& c, const std::string& name, const std::string& path,
                const std::function<bool()>& done) {
    return c.step(
        name, done,
        [&] {
            // A button that is not ready is no failure: the child waits and looks again, about 1.1
            // s from try to try with the reaction.
            if (pressable(c, path)) c.pressButton(path);
            c.wait(0.5);
        },
        true);
}

// Waits on the loading screen (or whatever passes) until the game shows `scene`.
bool waitForScene(Child& c, const std::string& name, const std::string& scene) {
    return c.step(
        name, [&] { return c.scene() == scene; }, [&] { c.wait(0.5); }, true);
}

}  // namespace

bool answerTheConsent(Child& c) {
    // Reads the saved answer rather than the pop-up, so when consent is already stored the step is
    // done without a press.
    auto asked = [&] { return c.send({{"cmd", "prefs"}})["prefs"].value("ConsentSet", 0) != 0; };
    return pressUntil(c, "the consent pop-up", "UI/ConsentPopUp/panel/accept", asked);
}

bool leaveTheMainMenu(Child& c) {
    c.startRoom("main menu");
    c.wait(0.5);
    return answerTheConsent(c) && pressUntil(c, "the play button", "UI/playButton",
                                             [&] { return c.scene() != kMainMenu; });
}

bool watchTheCardsVideo(Child& c, const std::string& room) {
    const std::string video = "UI/Strip/" + room + "Card/videoButton";
    const std::string yes = "UI/videoAdPopUp/yesButton";
    // Each try does one thing, by what is on screen: answer the question, open it, or wait. The
    // try that presses the card's button leaves the question to the next.
    return c.step(
        "the card's video", [&] { return !active(c, video); },
        [&] {
            if (active(c, yes)) {
                // Yes, and the video watched to its end (the question stays behind it).
                c.pressButton(yes);
                // Gives the video up to 15 s; if the question is still there, the step's next try
                // presses yes again.
                c.waitFor([&] { return !active(c, "UI/videoAdPopUp"); }, 15);
            } else if (pressable(c, video)) {
                c.pressButton(video);
                c.react();
            } else {
                c.wait(0.5);
            }
        },
        true);
}

bool openTheRoom(Child& c, const RoomPlay& room) {
    // Started before the wait, so the time on the loading screen is filed under this selection
    // screen.
    c.startRoom(std::string("selection screen before the ") + room.name);
    if (!waitForScene(c, "the loading screen", kSelection)) return false;
    const std::string card = std::string("UI/Strip/") + room.name + "Card";
    // The strip glides to the next card; its lock lifts once the room before is done.
    if (!c.step(
            "the " + std::string(room.name) + " card", [&] { return !active(c, card + "/lock"); },
            [&] { c.wait(0.5); }, true))
        return false;
    // The video button is looked for only once, so the card gets time to settle first. A card
    // without one goes straight to play.
    c.wait(1.5);
    if (active(c, card + "/videoButton") && !watchTheCardsVideo(c, room.name)) return false;
    // Leaving the selection screen is enough here; the wait for the room's own scene is a step of
    // its own.
    if (!pressUntil(c, "the play button", "UI/playButton", [&] { return c.scene() != kSelection; }))
        return false;
    return waitForScene(c, "the loading screen", room.scene);
}

bool backToTheMainMenu(Child& c) {
    c.startRoom("selection screen at the end");
    if (!waitForScene(c, "the loading screen", kSelection)) return false;
    c.wait(1);
    // The party is optional: with no panel showing after the 1 s wait, the child goes straight to
    // the home button.
    if (active(c, "UI/HouseDone/panel") &&
        !pressUntil(c, "the whole house's party", "UI/HouseDone/panel/next",
                    [&] { return !active(c, "UI/HouseDone/panel"); }))
        return false;
    return pressUntil(c, "the home button", "UI/homeButton",
                      [&] { return c.scene() == kMainMenu; });
}

bool playTheWholeGame(Child& c) {
    if (!leaveTheMainMenu(c)) return false;
    // Each room is played only once it has opened. The next one waits for the selection screen
    // first, so a room's play has to leave the game on its way back there.
    for (const RoomPlay& room : roomPlays())
        if (!openTheRoom(c, room) || !room.play(c)) return false;
    return backToTheMainMenu(c);
}

}  // namespace tn::player
