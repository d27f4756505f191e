// The whole game played through twenty times in one process, as a child who plays on and on:
// the main menu, the room selection, each room in turn from its start to its button (the lounge,
// the bedroom, the kitchen, the washroom, each the card the selection offers next, its video
// watched where the card asks for one), back to the selection and with the back key to the main
// menu. Each time round the game must be back where it was: as many objects and routines, as
// many textures, and the heap no bigger. Every frame is drawn and timed as a window draws it.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "platform/headless/driver.h"
#include "platform/host/game_host.h"
#include "platform/player/front_steps.h"
#include "platform/sdl/offscreen_renderer.h"
#include "shell/game_state.h"
#include "tests/e2e/game_player.h"
#include "tests/e2e/room_ways.h"

// The bytes the game holds on the heap: the sanitizer's count of live allocations, or without it
// the C++ allocations counted here (the allocator's own figures count freed blocks it keeps for
// reuse).
#if defined(__has_feature)  // clang says so here, gcc by __SANITIZE_ADDRESS__
#if __has_feature(address_sanitizer)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer runtime's
size_t heapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
namespace {
std::atomic<size_t> liveBytes{0};
}
size_t heapInUse() {
    return liveBytes;
}
void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += malloc_usable_size(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (p) liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, size_t /*size*/) noexcept {
    operator delete(p);
}
#endif

namespace tn::test {
namespace {

constexpr int kRounds = 20;
// What the heap may differ by from one round's end to another's: a few lines of text and a
// container grown a step, far below what one round leaking a scene would leave.
constexpr size_t kHeapSlack = 16 * 1024;

// On the main menu: "later" for the rate-us pop-up and, on a first run, yes to the consent,
// each when it asks.
void answerPopUps(Player& p, const GameState& game) {
    if (game.flags.rateUsActive) {
        p.waitUntil([&] { return p.active("UI/RateUs/popUp"); }, 3, "the rate-us pop-up");
        p.send({{"cmd", "click"}, {"path", "UI/RateUs/popUp/panel/later"}});
    }
    player::Child child = p.child();
    ASSERT_TRUE(player::answerTheConsent(child));
}

void pressPlay(Player& p) {
    p.waitUntil([&] { return p.object("UI/playButton")["button"]["interactable"] == true; }, 5,
                "the play button");
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
}

// From the main menu through every room and back to the main menu, and one second there (to the
// frame, so that every round ends on the same picture) with whatever asks answered. Each room
// is played the tests' way; a watched video stays watched, so only the first round watches one.
void playThrough(Player& menu, const GameState& game, int round) {
    answerPopUps(menu, game);
    pressPlay(menu);
    waitForScene(menu, "2. Selection Scene");
    for (const RoomEntry& room : kRooms) {
        const RoomWay* way = wayThrough(room);
        ASSERT_NE(way, nullptr) << "no way through " << room.scene << " (room_ways.cpp)";
        menu.seconds(2);  // the strip's glide to the room's card; a press waits for it
        if (way->video && round == 1) {
            player::Child child = menu.child();
            ASSERT_TRUE(player::watchTheCardsVideo(child, std::string(room.label)));
        }
        pressPlay(menu);
        waitForScene(menu, std::string(room.scene));
        menu.seconds(0.1);
        menu.readFrom(way->controller);
        way->play(menu, round);
        menu.waitUntil([&] { return menu.active("UI/button"); }, 5, "the room's button");
        menu.send({{"cmd", "click"}, {"path", "UI/button"}});
        waitForScene(menu, "2. Selection Scene");
    }
    // The whole house is clean (again, the saved levels cleared each round): its party, then
    // its way-on button.
    menu.waitUntil([&] { return menu.active("UI/HouseDone/panel/next"); }, 5,
                   "the whole house's party");
    menu.send({{"cmd", "click"}, {"path", "UI/HouseDone/panel/next"}});
    menu.seconds(2);  // the strip's glide to the last card, which the back key waits for
    menu.send({{"cmd", "key"}, {"key", "back"}, {"phase", "down"}});
    menu.send({{"cmd", "key"}, {"key", "back"}, {"phase", "up"}});
    waitForScene(menu, "1. MainMenu Scene");
    // The next round plays every room again: the lounge's card is the chosen one once more.
    menu.send({{"cmd", "delpref"}, {"key", "LevelPassed"}});
    menu.send({{"cmd", "delpref"}, {"key", "PreviousLevel"}});
    menu.send({{"cmd", "log"}});
    json loadedAt;
    const json events = menu.send({{"cmd", "events"}})["events"];
    for (const json& e : events)
        if (e.contains("sceneLoaded")) loadedAt = e["frame"];
    ASSERT_TRUE(loadedAt.is_number()) << events.dump();
    const long now = menu.send({{"cmd", "state"}})["frame"];
    menu.send({{"cmd", "frames"}, {"n", loadedAt.get<long>() + 60 - now}});
    answerPopUps(menu, game);
}

struct Level {
    size_t objects, routines, textures, heap;
};

TEST(Soak, TheWholeGameTwentyTimesInOneProcessComesBackToItsLevel) {
    Log::setEcho(false);
    HostOptions options;
    options.contentDirs = {TN_CONTENT_DIR};
    GameHost host(options);
    // Every frame drawn and timed as a measured window run draws it (into a small surface, so
    // that drawing takes little of the time): whatever a window keeps of each frame must not
    // grow with the frames.
    OffscreenRenderer pixels(host, 240, 160);
    ASSERT_EQ(pixels.error(), "");
    pixels.drawLikeAWindow();
    pixels.timeFrames();
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    Driver driver(host, &pixels);
    const DriverLink link = [&](const json& cmd) {
        return json::parse(driver.handleLine(cmd.dump()));
    };
    Player p(link);

    std::vector<Level> levels;
    levels.reserve(kRounds);
    for (int round = 1; round <= kRounds && !testing::Test::HasFailure(); ++round) {
        playThrough(p, host.engine().system<GameState>(), round);
        // Up to five seconds more for a step still under way (the menu's entrance waits for
        // the rate-us pop-up); one that never ends shows in the count.
        for (int i = 0; i < 300 && host.engine().routineCount() > 0; ++i) host.runFrame();
        host.ads().clearRecords();  // the test ad service's record of every call
        pixels.render();
        size_t objects = 0;
        for (Object* root : host.engine().roots()) root->visit([&](Object&) { ++objects; });
        levels.push_back(
            {objects, host.engine().routineCount(), pixels.textureCount(), heapInUse()});
        std::printf("round %2d: %zu objects, %zu routines, %zu textures, heap %zu bytes\n", round,
                    objects, levels.back().routines, levels.back().textures, levels.back().heap);
    }
    ASSERT_EQ(levels.size(), size_t(kRounds));
    // The first round makes what a run keeps (the music, the ad facade), and from then on every
    // round ends with as many objects and steps under way. The textures and the heap settle
    // later: the cache keeps a picture at each size an animation has shown it at, and the menu
    // looks different on the visits where the rate-us pop-up asks (every fifth); after two such
    // cycles, each round ends where the tenth did.
    for (int later = 2; later <= kRounds; ++later) {
        const Level& l = levels[size_t(later - 1)];
        EXPECT_EQ(l.objects, levels[0].objects) << "round " << later;
        EXPECT_EQ(l.routines, levels[0].routines) << "round " << later;
    }
    const Level& settled = levels[9];
    for (int later = 11; later <= kRounds; ++later) {
        const Level& l = levels[size_t(later - 1)];
        EXPECT_EQ(l.textures, settled.textures) << "round " << later;
        EXPECT_LE(l.heap, settled.heap + kHeapSlack) << "round " << later;
    }
    Log::setEcho(true);
}

}  // namespace
}  // namespace tn::test
