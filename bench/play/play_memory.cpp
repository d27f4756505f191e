// The lounge played from its start to its end button through the driver, in this process, drawn
// every frame into an offscreen surface of the size given as a window of that size would draw it
// (CPU renderer), with the sound device the game opens (SDL's dummy driver when told): the
// process's resident memory on the main menu before, at most, and on the main menu again after
// the room; the textures' peak; the frame times of play (a scene's start under its cover left
// out). One size a run, so that the peak is that size's own:
//
//   tn_play_memory 2560x1600
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "platform/headless/driver.h"
#include "platform/host/game_host.h"
#include "platform/player/front_steps.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/e2e/game_player.h"

namespace tn::test {
namespace {

int width = 1200, height = 800;

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB.
double statusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

// On the main menu, its pop-ups answered, and three seconds there for it to settle. What the
// driver has recorded is taken, as the game's window drops it each frame.
void settleOnTheMenu(Player& p) {
    p.waitUntil([&] { return p.send({{"cmd", "state"}})["fader"] == 0; }, 5, "the menu shows");
    player::Child child = p.child();
    ASSERT_TRUE(player::answerTheConsent(child));
    p.seconds(3);
    p.send({{"cmd", "log"}});
    p.send({{"cmd", "events"}});
}

TEST(PlayMemory, TheLoungeFromItsStartToItsEnd) {
    Log::setEcho(false);
    HostOptions options;
    options.contentDirs = {TN_CONTENT_DIR};
    GameHost host(options);
    OffscreenRenderer pixels(host, width, height);
    ASSERT_EQ(pixels.error(), "");
    pixels.drawLikeAWindow();
    pixels.timeFrames();
    if (auto device = SdlAudio::open())
        host.engine().system<AudioSystem>().setBackend(std::move(device));
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    Driver driver(host, &pixels);
    Player p([&](const json& cmd) { return json::parse(driver.handleLine(cmd.dump())); });

    settleOnTheMenu(p);
    const double menu = statusMiB("VmRSS");
    p.send({{"cmd", "load"}, {"scene", "3. Lounge Scene"}});
    playLoungeToItsButton(p);
    p.waitUntil([&] { return p.active("UI/button"); }, 5, "the room's button");
    p.send({{"cmd", "load"}, {"scene", "1. MainMenu Scene"}});
    settleOnTheMenu(p);
    ASSERT_FALSE(testing::Test::HasFailure());

    const FrameStats& frames = pixels.playFrames();
    std::printf(
        "%dx%d lounge played: resident on the menu %.1f MiB, at most %.1f, back on the "
        "menu %.1f; textures at most %.1f MiB, %.1f at the end\n%s slowest %.2f ms\n",
        width, height, menu, statusMiB("VmHWM"), statusMiB("VmRSS"),
        double(pixels.peakTextureBytes()) / 1048576, double(pixels.textureBytes()) / 1048576,
        frames.line().c_str(), frames.slowest());
}

}  // namespace
}  // namespace tn::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &tn::test::width, &tn::test::height) != 2) {
        std::fprintf(stderr, "usage: tn_play_memory [WIDTHxHEIGHT]\n");
        return 64;
    }
    return RUN_ALL_TESTS();
}
