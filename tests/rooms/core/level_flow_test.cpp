/*
 * Plays the fixture room with finger moves and waits, and checks the order its tasks open in, how
 * the level ends, and what a missing list entry or a repeated close does. Cleaning opens the
 * repair, the repair opens placing and placing opens the mini-game, so a test that starts midway
 * first calls activateRepairIndicator or sets placing.open itself. Finishing a task shortens the
 * controller's task list, and an empty list starts the level's end. Many effects come about a
 * second late, so several checks stand on both sides of that moment.
 */
#include "engine/render/particle_system.h"
#include "engine/services/services.h"
#include "rooms/kitchen/kitchen_script.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"
#include "tests/rooms/core/room_fixture.h"

namespace tn::test {
namespace {

// The script is looked up by its type name among the cupboard's components. The failure added at
// the end keeps a missing script, which also gives false, from passing as doors that are switched
// off.
bool doorsOn(FixtureRoom& r) {
    for (const auto& c : r.at("cupboard").components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->typeName() == "doorScript")
            return b->enabled();
    ADD_FAILURE() << "no doorScript on the cupboard";
    return false;
}

// Cleans every stain, each set to vanish on its first fade step.
void cleanEverything(FixtureRoom& r) {
    for (const char* stain : {"puddle#0", "puddle#1", "web", "dirt"}) r.setOpacity(stain, 0.01f);
    // One hold serves both puddles. The finger lifts only after the second, since each kind of
    // stain has its own tool.
    r.down(r.where("mop"));
    r.scrub({-4.5f, 1.2f}, 2);
    r.scrub({-3.1f, 1.2f}, 2);
    r.up();
    r.seconds(1.1);
    r.down(r.where("brush"));
    r.scrub({-1.5f, 1.2f}, 2);
    r.up();
    r.seconds(1.1);
    // The sponge needs two holds: this one carries it to the bottle for soap, and after the long
    // wait it is picked up again for the dirt.
    r.drag(r.where("sponge"), {-0.6f, 2.6f});
    r.move(r.where("soapBottle") + Vec2{-0.5f, 0});
    r.up();
    r.seconds(4.2);  // soaped and back home
    r.down(r.where("sponge"));
    r.scrub(r.where("dirt"), 2);
    r.up();
    r.seconds(1.1);
}

// The object comes in from two units above, so that the contact with the area happens in a move of
// its own. The wait lets it land before the next one is picked.
void putAway(FixtureRoom& r, const char* what, const char* area) {
    r.drag(r.where(what), r.where(area) + Vec2{0, 2});
    r.move(r.where(area));
    r.up();
    r.seconds(0.6);
}

// The room starts with four tasks, and the list is counted down along the way: 3 after cleaning, 2
// after the repair, 1 after placing, 0 after the mini-game. Before each step the test also taps
// something that belongs to a later one, to show that it is still shut.
TEST(LevelFlow, TasksOpenOneAfterAnotherAndTheLastEndsTheLevel) {
    FixtureRoom r;
    r.frames(1);
    // Nothing but the tools works yet.
    r.tap(r.where("fitting"));
    r.tap(r.where("ball"));
    r.tap(r.where("minigameSpot"));
    EXPECT_FALSE(r.at("repairPopUp").activeSelf());
    EXPECT_FALSE(r.at("minigamePopUp").activeSelf());
    EXPECT_EQ(r.at("ball").position().xy(), Vec2(3.5f, 2.6f));

    cleanEverything(r);
    EXPECT_EQ(r.room->tasks.size(), 3u);
    EXPECT_EQ(r.room->cleaning.kindsDone, 0);
    EXPECT_TRUE(r.room->popUps.repairReady);
    EXPECT_TRUE(r.at("Hints/repairHint").activeSelf());
    // The finished tools' references are empty, so the controller has nothing left to hand to a
    // finger.
    EXPECT_EQ(r.room->mop.get(), nullptr);
    EXPECT_EQ(r.room->sponge.get(), nullptr);

    // Placing waits for the repair to end, so the ball cannot be held yet.
    r.tap(r.where("ball"));
    EXPECT_FALSE(r.room->placing.holding);
    r.tap(r.where("fitting"));
    EXPECT_TRUE(r.at("repairPopUp").activeSelf());
    EXPECT_FALSE(r.at("Hints/repairHint").activeSelf());
    EXPECT_TRUE(r.at("repairPopUp/stepHint").activeSelf());
    EXPECT_TRUE(r.room->popUps.open);
    EXPECT_FALSE(doorsOn(r));
    r.tap({0, 0});  // the pop-up's one tap
    // The close takes about a second: at 0.9 s the task is still on the list, at 1.1 s it is gone,
    // the pop-up is hidden and the doors work again.
    r.seconds(0.9);
    EXPECT_EQ(r.room->tasks.size(), 3u);
    r.seconds(0.2);
    EXPECT_EQ(r.room->tasks.size(), 2u);
    EXPECT_FALSE(r.at("repairPopUp").activeSelf());
    EXPECT_FALSE(r.room->popUps.repairReady);
    EXPECT_TRUE(r.room->placing.open);
    EXPECT_TRUE(doorsOn(r));
    EXPECT_EQ(r.room->toRepairObject.get(), nullptr);

    r.tap(r.where("minigameSpot"));
    EXPECT_FALSE(r.at("minigamePopUp").activeSelf());
    // The shirt's area lies behind this cupboard and takes nothing while it is shut, so the door
    // has to open first.
    r.tap(r.where("cupboard/closed"));
    r.seconds(0.6);
    putAway(r, "shirt", "PlacingObject 10");
    putAway(r, "ball", "PlacingObject");
    putAway(r, "shoe", "PlacingObject 1");
    EXPECT_EQ(r.room->tasks.size(), 1u);
    EXPECT_TRUE(r.room->popUps.miniGameReady);

    r.tap(r.where("minigameSpot"));
    EXPECT_TRUE(r.at("minigamePopUp").activeSelf());
    EXPECT_TRUE(r.at("dialogueBox").activeSelf());
    EXPECT_TRUE(r.room->stop);
    // The room stays stopped while the dialogue box is up. The tap that finishes the mini-game
    // comes after both have cleared.
    r.seconds(5.05);
    EXPECT_FALSE(r.at("dialogueBox").activeSelf());
    EXPECT_FALSE(r.room->stop);
    r.tap({0, 0});
    r.seconds(1.05);
    EXPECT_TRUE(r.room->tasks.empty());
    EXPECT_FALSE(r.at("minigameSpot").activeSelf());
    EXPECT_FALSE(r.room->popUps.miniGameReady);
    EXPECT_TRUE(r.room->levelEnd.started);
    EXPECT_TRUE(r.room->stop);
    EXPECT_TRUE(r.at("Effects/levelEnd").get<ParticleSystem>()->isPlaying());
    r.seconds(1.05);
    EXPECT_TRUE(r.at("button").activeSelf());
}

// The list is emptied by hand, with no task finished, so it is the room's own frame that notices
// the empty list. The button and the saved level follow together, between 0.9 and 1.05 s later.
TEST(LevelFlow, AnEmptyTaskListEndsTheLevelOnTheFirstFrameAndSavesOneSecondLater) {
    FixtureRoom r;
    Preferences& prefs = Services::get().prefs();
    r.room->tasks.clear();
    r.frames(1);
    EXPECT_TRUE(r.room->levelEnd.started);
    EXPECT_TRUE(r.room->stop);
    EXPECT_TRUE(r.at("Effects/levelEnd").get<ParticleSystem>()->isPlaying());
    // Entering the bedroom saves nothing: only its level end counts it as finished.
    EXPECT_FALSE(prefs.hasKey(prefkeys::kLevelPassed));
    r.seconds(0.9);
    EXPECT_FALSE(prefs.hasKey(prefkeys::kLevelPassed));
    EXPECT_FALSE(r.at("button").activeSelf());
    r.seconds(0.15);
    EXPECT_EQ(prefs.getInt(prefkeys::kLevelPassed), 2);
    EXPECT_TRUE(r.at("button").activeSelf());
    EXPECT_TRUE(r.room->stop);  // for good in the bedroom
}

TEST(LevelFlow, OnceTheLevelIsOverTheButtonIsTheOnlyHint) {
    FixtureRoom r;
    r.frames(1);
    // The hints are switched on by hand, so finding them hidden later proves that the level's end
    // hid them.
    for (const char* hint : {"Hints/minigameHint", "Hints/repairHint", "Hints/placingHint#1"})
        r.at(hint).setActive(true);
    r.room->tasks.clear();
    r.seconds(1.05);
    ASSERT_TRUE(r.at("button").activeSelf());
    for (const char* hint : {"Hints/minigameHint", "Hints/repairHint", "Hints/placingHint#1"})
        EXPECT_FALSE(r.at(hint).activeSelf()) << hint;
}

TEST(LevelFlow, TheButtonStaysAwayWhileAPopUpIsOpen) {
    FixtureRoom r;
    r.frames(1);
    r.room->activateRepairIndicator();
    r.tap(r.where("fitting"));
    ASSERT_TRUE(r.room->popUps.open);
    // The level ends behind the open pop-up: the button waits for it to close.
    r.room->tasks.clear();
    // With no pop-up open the button would be showing by now, as in the tests above.
    r.seconds(1.05);
    EXPECT_TRUE(r.room->levelEnd.started);
    EXPECT_FALSE(r.at("button").activeSelf());
    r.room->exitPopUp();
    // The button comes with the end of the close, so it is timed from exitPopUp and not from the
    // end of the level.
    r.seconds(0.9);
    EXPECT_FALSE(r.at("button").activeSelf());
    r.seconds(0.2);
    EXPECT_FALSE(r.room->popUps.open);
    EXPECT_TRUE(r.at("button").activeSelf());
}

// Each case leaves one list shorter than the list it goes with. The room must log the missing
// position and still finish the rest of the step.
TEST(LevelFlow, APositionPastTheEndIsSkippedAndLogged) {
    struct Case {
        const char* what;
        // A plain function pointer, so the cases can capture nothing and work only on the room
        // passed in.
        void (*run)(FixtureRoom&);
        const char* line;
    };
    const Case cases[] = {
        {"repair pop-up without its first hint",
         [](FixtureRoom& r) {
             r.room->repairingIndicators.clear();
             r.room->activateRepairIndicator();
             r.tap(r.where("fitting"));
             EXPECT_TRUE(r.at("repairPopUp").activeSelf());
         },
         "repairingIndicators has no entry 0"},
        {"a puddle without its hint",
         [](FixtureRoom& r) {
             // Puddle 1 now has no hint at its position. The puddle still leaves its list, and
             // hint 0, which belongs to the other puddle, must stay.
             r.room->puddleIndicators.pop_back();
             r.setOpacity("puddle#1", 0.01f);
             r.down(r.where("mop"));
             r.scrub({-3.1f, 1.2f}, 2);
             EXPECT_EQ(r.room->puddles.size(), 1u);
             EXPECT_EQ(r.room->puddleIndicators.size(), 1u);
         },
         "puddleIndicators has no entry 1"},
        {"a full area without its openDoor entry",
         [](FixtureRoom& r) {
             r.room->placing.open = true;
             // The shoe's area is the third, position 2, and this list ends at position 0. The
             // areas and their hints still drop from three to two, while this list keeps its one
             // entry.
             r.room->openDoor = {false};
             putAway(r, "shoe", "PlacingObject 1");
             EXPECT_EQ(r.room->areaToPlaceObjects.size(), 2u);
             EXPECT_EQ(r.room->placingIndicators.size(), 2u);
             EXPECT_EQ(r.room->openDoor.size(), 1u);
         },
         "openDoor has no entry 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh room for each case, since every case damages the lists.
        FixtureRoom r;
        r.frames(1);
        c.run(r);
        EXPECT_TRUE(r.logged(c.line));
    }
}

// Both taps land before the first close is through, yet only one task goes, from 4 to 3. A later
// call with nothing open changes nothing either.
TEST(LevelFlow, TheSecondCloseOfAPopUpEndsNoSecondTask) {
    FixtureRoom r;
    r.frames(1);
    r.room->activateRepairIndicator();
    r.tap(r.where("fitting"));
    r.tap({0, 0});
    r.tap({0, 0});
    r.seconds(1.1);
    EXPECT_EQ(r.room->tasks.size(), 3u);
    r.room->exitPopUp();  // nothing open any more
    r.seconds(1.1);
    EXPECT_EQ(r.room->tasks.size(), 3u);
}

// Builds a bare kitchen from a camera, a mop and the script, so the flag alone decides whether the
// mop can be picked.
TEST(LevelFlow, TheKitchenIgnoresTouchesWhileTheRateUsPopUpIsUp) {
    Engine engine;
    GameFlags& flags = engine.system<GameState>().flags;
    engine.setScene(std::make_unique<Scene>("5. Kitchen Scene"));
    Object& cam = engine.createObject("Main Camera");
    cam.setPosition({0, 0, -10});
    Camera& camera = cam.add<Camera>();
    Object& mop = engine.createObject("mop");
    mop.add<BoxCollider2D>().setSize({1.6f, 1.6f});
    auto& kitchen = cam.add<KitchenScript>();
    kitchen.mop = &mop;
    // The list must not be empty, or the level would end at once and stop the room for another
    // reason.
    kitchen.tasks = {"cleaning", "repair", "placing", "minigame"};
    flags.rateUsActive = true;

    Input& input = engine.system<Input>();
    const Vec2 onMop = camera.worldToScreen({0, 0, 0});
    // Down and up each get a frame of their own. Whether the mop is held is read between them,
    // before the lift lets it go.
    auto tap = [&] {
        input.setFinger(0, Phase::Down, onMop);
        engine.frame(kFrame);
        const bool held = kitchen.selectedItem.get() == &mop;
        input.setFinger(0, Phase::Up, onMop);
        engine.frame(kFrame);
        return held;
    };
    EXPECT_FALSE(tap());
    EXPECT_FALSE(tap());
    flags.rateUsActive = false;
    // The kitchen needs a frame with the flag down to free itself. From then on justOnce is set,
    // and raising the flag again no longer stops the room.
    engine.frame(kFrame);
    EXPECT_FALSE(kitchen.stop);
    EXPECT_TRUE(kitchen.justOnce);
    EXPECT_TRUE(tap());
    flags.rateUsActive = true;  // freed once, for good
    EXPECT_TRUE(tap());
}

}  // namespace
}  // namespace tn::test
