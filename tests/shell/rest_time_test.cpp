#include "shell/rest_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "rooms/core/room_controller.h"
#include "shell/parental_gate.h"
#include "shell/pref_keys.h"
#include "shell/rest_screen.h"
#include "tests/support/hosted_game.h"

namespace tn::test {
namespace {

constexpr const char* kRest = "UI/restScreen";

// The lounge of the shipped game, played headless with `left` seconds of a 10-minute play time.
class RestingRoom : public HostedGame {
public:
    explicit RestingRoom(int left) : HostedGame("3. Lounge Scene") {
        start();
        prefs().setInt(prefkeys::kPlayTime, 10);
        prefs().setInt(prefkeys::kPlayTimeUsed, 600 - left);
    }

    void seconds(double s) { host.runFrames(static_cast<int>(std::lround(s * 60))); }
    RoomController& room() { return *find("Main Camera").get<RoomController>(); }
    RestTime& restTime() { return *find("PlayTime").get<RestTime>(); }
    bool resting() { return restTime().resting; }
    bool restShown() {
        Object* screen = host.engine().find(kRest);
        return screen && screen->activeInHierarchy();
    }
    RestScreen& restScreen() { return *find(kRest).get<RestScreen>(); }
    ParentalGate& gate() { return *restScreen().gate; }
    void finger(Phase phase, const std::string& path) {
        host.engine().system<Input>().setFinger(
            0, phase, Camera::main()->worldToScreen(find(path).position()));
        host.runFrame();
    }
    // Presses on the mop and lifts; true when the room took it into the finger.
    bool pickMop() {
        finger(Phase::Down, "Cleaning/mop");
        const bool held = room().selectedItem.get() == &find("Cleaning/mop");
        finger(Phase::Up, "Cleaning/mop");
        seconds(0.5);
        return held;
    }
    void back() {
        Input& input = host.engine().system<Input>();
        input.setBackKey(true);
        input.setBackKey(false);
        host.runFrame();
    }
    // The grown-up answers the check.
    void answer() {
        for (char d : gate().rightAnswer()) gate().digit(d - '0');
        gate().confirm();
        host.runFrame();
    }
};

// Time up with the mop in the hand: the mop stays in the hand until the finger lifts, then the
// rest comes. The room sleeps under it (no tool answers, game time stands still) and wakes as it
// was once the grown-up lets play go on, with the period's time again.
TEST(RestTimeTest, TheRestWaitsForTheHandThenTheRoomSleepsAndWakesAsItWas) {
    RestingRoom r(10);
    SpriteRenderer& puddle = *r.find("Cleaning/puddle").get<SpriteRenderer>();
    puddle.setColor({1, 1, 1, 0.4f});  // half mopped
    r.seconds(2);
    ASSERT_GT(r.restTime().timeLeft, 0);
    r.finger(Phase::Down, "Cleaning/mop");
    r.seconds(12);
    EXPECT_EQ(r.restTime().timeLeft, 0);
    EXPECT_FALSE(r.resting());
    EXPECT_EQ(r.room().selectedItem.get(), &r.find("Cleaning/mop"));

    r.finger(Phase::Up, "Cleaning/mop");
    ASSERT_TRUE(r.resting());
    r.host.runFrame();
    ASSERT_TRUE(r.restShown());
    EXPECT_EQ(r.host.engine().time.timeScale, 0);
    EXPECT_FALSE(r.room().enabled());
    EXPECT_FALSE(r.pickMop());
    r.seconds(30);
    EXPECT_TRUE(r.restShown()) << "no time ends the rest";

    r.back();  // the back key asks the grown-ups' check
    ASSERT_TRUE(r.gate().isOpen());
    r.answer();
    ASSERT_TRUE(r.find(std::string(kRest) + "/choice").activeInHierarchy());
    r.find(std::string(kRest) + "/choice/panel/playOn").get<Button>()->invokeClick();
    r.host.runFrames(2);
    EXPECT_FALSE(r.restShown());
    EXPECT_FALSE(r.resting());
    EXPECT_EQ(r.host.engine().time.timeScale, 1);
    EXPECT_EQ(r.restTime().timeLeft, 600);
    EXPECT_TRUE(r.room().enabled());
    EXPECT_FLOAT_EQ(r.find("Cleaning/puddle").get<SpriteRenderer>()->color().a, 0.4f);
    EXPECT_TRUE(r.pickMop());
}

// At a scene's start the screen fader still covers it: the rest waits until the scene is seen.
TEST(RestTimeTest, ARestDueAtTheStartWaitsForTheFader) {
    RestingRoom r(0);
    r.seconds(0.5);
    EXPECT_FALSE(r.resting());
    r.seconds(2);
    EXPECT_TRUE(r.resting());
}

// Nothing past the rest works before the check is passed: neither playing on nor closing (a
// driver or a stray binding calling them), and a wrong answer opens nothing.
TEST(RestTimeTest, PlayOnAndCloseWaitForTheCheck) {
    RestingRoom r(0);
    r.seconds(3);
    ASSERT_TRUE(r.restShown());
    r.restScreen().playOn();
    r.restScreen().closeGame();
    r.host.runFrame();
    EXPECT_TRUE(r.restShown());
    r.find(std::string(kRest) + "/grownUps").get<Button>()->invokeClick();
    r.host.runFrame();
    ASSERT_TRUE(r.gate().isOpen());
    const std::string right = r.gate().rightAnswer();
    for (char d : right) r.gate().digit((d - '0' + 1) % 10);
    r.gate().confirm();
    r.host.runFrame();
    EXPECT_FALSE(r.find(std::string(kRest) + "/choice").activeInHierarchy());
    EXPECT_TRUE(r.host.platform().events().empty());

    r.state().parentalCheck = {};  // the check's rest over
    r.gate().cancel();
    r.find(std::string(kRest) + "/grownUps").get<Button>()->invokeClick();
    r.host.runFrame();
    r.answer();
    r.restScreen().closeGame();
    ASSERT_EQ(r.host.platform().events().size(), 1u);
    EXPECT_EQ(r.host.platform().events()[0].kind, RecordingPlatformServices::Event::Kind::Quit);
}

// A grown-up past the check may choose neither: the choice's close button (or the back key)
// takes the choice away, the rest goes on, and playing on waits for the check again.
TEST(RestTimeTest, TheChoiceClosesAndTheRestGoesOn) {
    RestingRoom r(0);
    r.seconds(3);
    ASSERT_TRUE(r.restShown());
    const std::string choice = std::string(kRest) + "/choice";
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "the close button" : "the back key");
        r.find(std::string(kRest) + "/grownUps").get<Button>()->invokeClick();
        r.host.runFrame();
        r.answer();
        ASSERT_TRUE(r.find(choice).activeInHierarchy());
        if (byButton) {
            r.find(choice + "/panel/keepResting").get<Button>()->invokeClick();
            r.host.runFrame();
        } else {
            r.back();
        }
        EXPECT_FALSE(r.find(choice).activeInHierarchy());
        r.restScreen().playOn();
        r.host.runFrames(2);
        EXPECT_TRUE(r.restShown());
        EXPECT_TRUE(r.resting());
    }
    EXPECT_TRUE(r.host.platform().events().empty());
}

// A child tapping all over the rest screen, the small button and the check's keys included,
// wakes nothing: the rest stays, the room waits as it was and the game stays open.

TEST(RestTimeTest, TapsAllOverTheRestWakeNothing) {
    RestingRoom r(0);
    r.seconds(3);
    ASSERT_TRUE(r.restShown());
    const Vec3 mop = r.find("Cleaning/mop").position();
    Input& input = r.host.engine().system<Input>();
    int picked = 0;
    for (int round = 0; round < 3; ++round)
        for (float x = 10; x < 1200; x += 37)
            for (float y = 10; y < 800; y += 41) {
                const Vec2 at = canvasToScreen({x, y});
                input.setFinger(0, Phase::Down, at);
                r.host.runFrame();
                if (r.room().selectedItem) ++picked;
                input.setFinger(0, Phase::Up, at);
                r.host.runFrame();
            }
    r.seconds(1);
    EXPECT_TRUE(r.restShown());
    EXPECT_TRUE(r.resting());
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(r.room().tasks.size(), 4u);
    EXPECT_EQ(r.find("Cleaning/mop").position().x, mop.x);
    EXPECT_FALSE(r.find("UI/LeaveQuestion/popUp").activeInHierarchy()) << "home answered";
    EXPECT_TRUE(r.host.platform().events().empty());
}

}  // namespace
}  // namespace tn::test
