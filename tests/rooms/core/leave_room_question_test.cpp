#include "rooms/core/leave_room_question.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "frontend/rate_us_script.h"
#include "rooms/core/room_controller.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"
#include "tests/support/hosted_game.h"

namespace tn::test {
namespace {

constexpr const char* kQuestion = "UI/LeaveQuestion/popUp";

// A room of the shipped game, played headless, with the finger and the back key at hand.
class RoomHost : public HostedGame {
public:
    explicit RoomHost(const std::string& scene) : HostedGame(scene) {}

    void seconds(double s) { host.runFrames(static_cast<int>(std::lround(s * 60))); }
    RoomController& room() { return *find("Main Camera").get<RoomController>(); }
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    double timeScale() { return host.engine().time.timeScale; }
    void click(const std::string& path) {
        find(path).get<Button>()->invokeClick();
        host.runFrame();
    }
    // A quick tap of the back key, down and up between two frames.
    void back() {
        Input& input = host.engine().system<Input>();
        input.setBackKey(true);
        input.setBackKey(false);
        host.runFrame();
    }
    // Presses on the mop; true when the room took it into the finger. The finger lifts after.
    bool pickMop() {
        Input& input = host.engine().system<Input>();
        const Vec2 at = Camera::main()->worldToScreen(find("Cleaning/mop").position());
        input.setFinger(0, Phase::Down, at);
        host.runFrame();
        const bool held = room().selectedItem.get() == &find("Cleaning/mop");
        input.setFinger(0, Phase::Up, at);
        host.runFrames(2);
        seconds(0.5);  // back home
        return held;
    }
};

// Home and the phone's back key ask before a room's progress goes. The room stands still behind
// the question: no tool answers a finger and game time stops. No (or back again) goes on playing.
TEST(LeaveRoomQuestionTest, HomeAndBackAskFirstAndTheRoomWaitsBehindTheQuestion) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "home button");
        RoomHost r("3. Lounge Scene");
        r.start();
        r.seconds(2);
        ASSERT_TRUE(r.pickMop()) << "the room plays";
        auto ask = [&] { byBackKey ? r.back() : r.click("UI/homeButton"); };

        ask();
        ASSERT_TRUE(r.shown(kQuestion));
        EXPECT_EQ(r.timeScale(), 0);
        EXPECT_FALSE(r.pickMop());
        r.seconds(2);
        EXPECT_EQ(r.host.engine().activeSceneName(), "3. Lounge Scene");

        byBackKey ? r.back() : r.click(std::string(kQuestion) + "/panel/no");
        EXPECT_FALSE(r.shown(kQuestion));
        EXPECT_EQ(r.timeScale(), 1);
        EXPECT_TRUE(r.pickMop());

        ask();
        r.click(std::string(kQuestion) + "/panel/yes");
        EXPECT_EQ(r.timeScale(), 1);
        // Once yes is given, the way out is taken: no, or back, during the fade change nothing.
        r.click(std::string(kQuestion) + "/panel/no");
        r.back();
        EXPECT_EQ(r.timeScale(), 1);
        r.seconds(2);
        EXPECT_EQ(r.host.engine().activeSceneName(), "LoadingScene");
        EXPECT_EQ(r.state().sceneNumber, 1);
    }
}

// Once the level is over and its button shows, the room is saved: home leaves without asking.
// In the second before that, while the level's end plays, home waits.
TEST(LeaveRoomQuestionTest, AfterTheLevelHomeLeavesAtOnce) {
    RoomHost r("3. Lounge Scene");
    r.start();
    r.seconds(2);
    RoomController& room = r.room();
    room.levelEnd.started = true;
    r.click("UI/homeButton");
    EXPECT_FALSE(r.shown(kQuestion));
    r.seconds(2);
    EXPECT_EQ(r.host.engine().activeSceneName(), "3. Lounge Scene");

    room.button->setActive(true);
    r.click("UI/homeButton");
    EXPECT_FALSE(r.shown(kQuestion));
    r.seconds(2);
    EXPECT_EQ(r.host.engine().activeSceneName(), "LoadingScene");
    EXPECT_EQ(r.state().sceneNumber, 1);
}

// The kitchen opens with its advert; on a visit that asks for a rating, the rate-us pop-up waits
// until the child has cleaned (the repair hint shows), and the room waits behind it.
TEST(LeaveRoomQuestionTest, KitchenRateUsWaitsForTheFirstStepAndHoldsTheRoom) {
    RoomHost r("5. Kitchen Scene");
    r.start();
    r.seconds(2);
    const char* kRateUs = "UI/RateUs/popUp";
    EXPECT_FALSE(r.shown(kRateUs));
    EXPECT_FALSE(r.state().flags.rateUsActive);
    EXPECT_TRUE(r.pickMop()) << "the kitchen plays at once";

    r.find("Hints/repairHint").setActive(true);  // the stains are gone
    r.seconds(1.4);
    EXPECT_FALSE(r.shown(kRateUs)) << "the tool that finished is still flying off";
    EXPECT_TRUE(r.pickMop());
    r.seconds(0.7);
    ASSERT_TRUE(r.shown(kRateUs));
    EXPECT_TRUE(r.state().flags.rateUsActive);
    EXPECT_EQ(r.timeScale(), 0);
    EXPECT_FALSE(r.pickMop());
    r.click("UI/homeButton");
    EXPECT_FALSE(r.shown(kQuestion)) << "one pop-up at a time";

    r.find("UI/RateUs").get<RateUsScript>()->willRateUsLaterButton();
    r.host.runFrame();
    EXPECT_FALSE(r.shown(kRateUs));
    EXPECT_TRUE(r.pickMop());
    // Shown once: the hint hidden and shown again does not bring it back.
    r.find("Hints/repairHint").setActive(false);
    r.host.runFrame();
    r.find("Hints/repairHint").setActive(true);
    r.seconds(1);
    EXPECT_FALSE(r.shown(kRateUs));
}

}  // namespace
}  // namespace tn::test
