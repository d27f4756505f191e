// The frames of each room's mini-game, from the tap that opens its pop-up to the room's end, at
// the size given, the room played to it through the driver first (its other pop-ups' frames
// printed apart). Drawn either into a surface as a window of that size draws on the CPU renderer
// (`surface`), or into a real window on the renderer SDL picks for it (`window`: the default
// one, or the CPU one under SDL_RENDER_DRIVER=software), presented every frame that changed.
// Frames under a scene's cover, waiting for its pictures, are left out.
//
//   tn_minigame_frames 2560x1600 window [lounge|bedroom|kitchen|washroom ...] [--shots DIR]
//
// `--shots DIR` (window only) writes each mini-game's frame 200 frames after the room is ready for
// it, as DIR/ROOM.png, to compare two builds' pictures.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/render/render_system.h"
#include "platform/headless/driver.h"
#include "platform/host/game_host.h"
#include "platform/player/front_steps.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/scene_preload.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_renderer.h"
#include "tests/e2e/game_player.h"

namespace tn::test {
namespace {

int width = 1200, height = 800;
bool inWindow = false;
std::vector<std::string> rooms;
std::string shots;  // a folder: each mini-game's picture a few seconds in, from the window
constexpr uint64_t kShotFrame = 200;

using Clock = std::chrono::steady_clock;

// The process's peak resident memory (VmHWM) in MiB.
double peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Calls its two functions as every frame begins and as it ends, after the draw list is made.
class FrameHook final : public System {
public:
    std::function<void()> begin, end;
    int order() const override { return 1000; }
    void beginFrame() override {
        if (begin) begin();
    }
    void endFrame() override {
        if (end) end();
    }
};

// Draws every frame as it ends into a window, as the game's own loop does: where it changed, and
// not at all when nothing did.
class WindowFrames {
public:
    explicit WindowFrames(Engine& engine) : engine_(engine), libraries_(SDL_INIT_VIDEO) {}
    ~WindowFrames() {
        engine_.system<ScenePreload>().attach(nullptr, nullptr);
        FrameHook& hook = engine_.system<FrameHook>();
        hook.begin = hook.end = nullptr;
    }

    // False with the reason in `error` when no window or renderer could be made.
    bool open(const std::string& font, std::string& error) {
        if (!libraries_.ok()) return error = libraries_.error(), false;
        window_.reset(SDL_CreateWindow("frames", 0, 0, width, height, 0));
        if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        if (!renderer_) return error = std::string("window: ") + SDL_GetError(), false;
        drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), font);
        drawer_->loadInTheBackground();
        drawer_->textures().setScreenPixels(double(width) * height);
        PixelRect view = letterbox(width, height);
        engine_.system<RenderSystem>().setViewSize(view.w, view.h);
        engine_.system<ScenePreload>().attach(&engine_, drawer_.get());
        FrameHook& hook = engine_.system<FrameHook>();
        hook.begin = [this] {
            begin_ = Clock::now();
            cpuBegin_ = threadCpuMilliseconds();
        };
        hook.end = [this] { present(); };
        return true;
    }
    // Writes the frame drawn `frames` frames from now, as read back from the window before it
    // is presented, to `file` (a PNG).
    void shootIn(uint64_t frames, std::string file) {
        shotFrame_ = engine_.time.frameCount + frames;
        shotFile_ = std::move(file);
    }
    uint64_t peakTextureBytes() const {
        return drawer_->textures().peakTextureBytes() + drawer_->canvasBytes();
    }

    FrameStats frames;

private:
    void present() {
        SDL_PumpEvents();
        bool starting = drawer_->picturesPending();
        bool came = drawer_->takeFinished();
        const DrawList& list = engine_.system<RenderSystem>().lastDrawList();
        Bounds camera = cameraView(engine_);
        bool same =
            list == shown_ && camera.min == shownCamera_.min && camera.max == shownCamera_.max;
        if (!same || came || !drawnOnce_) {
            bool drawn = drawer_->draw(list, camera, !drawnOnce_);
            if (!shotFile_.empty() && engine_.time.frameCount >= shotFrame_) shoot();
            if (drawn) SDL_RenderPresent(renderer_.get());
            shown_ = list;
            shownCamera_ = camera;
            drawnOnce_ = true;
        }
        if (starting) return;
        std::chrono::duration<double, std::milli> wall = Clock::now() - begin_;
        frames.add(wall.count(), threadCpuMilliseconds() - cpuBegin_);
    }

    // The frame just drawn: read back before the present, which leaves the output undefined.
    void shoot() {
        SurfacePtr shot(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        if (!shot ||
            SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) != 0 ||
            IMG_SavePNG(shot.get(), shotFile_.c_str()) != 0)
            std::fprintf(stderr, "%s not written: %s\n", shotFile_.c_str(), SDL_GetError());
        shotFile_.clear();
    }

    Engine& engine_;
    SdlLibraries libraries_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    DrawList shown_;
    Bounds shownCamera_;
    bool drawnOnce_ = false;
    uint64_t shotFrame_ = 0;
    std::string shotFile_;
    Clock::time_point begin_ = Clock::now();
    double cpuBegin_ = 0;
};

struct Room {
    const char* name;
    const char* scene;
    const char* controller;
    std::function<void(Player&)> toTheGame, game;
};

const std::vector<Room>& allRooms() {
    static const std::vector<Room> all = {
        {"lounge", "3. Lounge Scene", "LoungeScript", playLoungeToTheMiniGame,
         [](Player& p) { playTheHurdleGame(p); }},
        {"bedroom", "4. Bedroom Scene", "BedroomScript", playBedroomToTheMiniGame,
         playTheShirtGame},
        {"kitchen", "5. Kitchen Scene", "KitchenScript", playKitchenToTheMiniGame,
         playThePlateGame},
        {"washroom", "6. Washroom Scene", "WashroomScript", playWashroomToTheMiniGame,
         playThePlatformer},
    };
    return all;
}

TEST(MiniGameFrames, EachRoomsMiniGame) {
    Log::setEcho(false);
    HostOptions options;
    options.contentDirs = {TN_CONTENT_DIR};
    GameHost host(options);
    std::unique_ptr<OffscreenRenderer> surface;
    std::unique_ptr<WindowFrames> window;
    std::string error;
    if (inWindow) {
        window = std::make_unique<WindowFrames>(host.engine());
        ASSERT_TRUE(window->open(host.font(), error)) << error;
    } else {
        surface = std::make_unique<OffscreenRenderer>(host, width, height);
        ASSERT_EQ(surface->error(), "");
        surface->drawLikeAWindow();
        surface->timeFrames();
    }
    // The frames timed since the last take, and the CPU time of all the process's threads
    // (the software GL renderer's among them) meanwhile.
    double cpuSince = processCpuMilliseconds();
    auto take = [&] {
        double now = processCpuMilliseconds();
        return std::make_pair(
            window ? std::exchange(window->frames, {}) : surface->takePlayFrames(),
            now - std::exchange(cpuSince, now));
    };
    ASSERT_TRUE(host.start(error)) << error;
    Driver driver(host, surface.get());
    Player p([&](const json& cmd) { return json::parse(driver.handleLine(cmd.dump())); });
    p.waitUntil([&] { return p.send({{"cmd", "state"}})["fader"] == 0; }, 5, "the menu shows");
    player::Child child = p.child();
    ASSERT_TRUE(player::answerTheConsent(child));

    for (const Room& room : allRooms()) {
        if (!rooms.empty() && std::find(rooms.begin(), rooms.end(), room.name) == rooms.end())
            continue;
        p.readFrom(room.controller);
        p.send({{"cmd", "load"}, {"scene", room.scene}});
        waitForScene(p, room.scene);
        take();
        room.toTheGame(p);
        const auto [toGame, toGameCpu] = take();
        if (window && !shots.empty()) window->shootIn(kShotFrame, shots + "/" + room.name + ".png");
        room.game(p);
        ASSERT_FALSE(testing::Test::HasFailure()) << room.name;
        const auto [game, gameCpu] = take();
        auto perFrame = [](const FrameStats& f, double cpu) {
            return f.count() ? cpu / double(f.count()) : 0;
        };
        std::printf(
            "%dx%d %s, %s\n  to the mini-game: %s slowest %.2f ms, process cpu %.2f ms a frame\n"
            "  mini-game: %s slowest %.2f ms, process cpu %.2f ms a frame\n",
            width, height, room.name, window ? "window" : "surface (CPU renderer)",
            toGame.line().c_str(), toGame.slowest(), perFrame(toGame, toGameCpu),
            game.line().c_str(), game.slowest(), perFrame(game, gameCpu));
    }
    uint64_t peak = window ? window->peakTextureBytes() : surface->peakTextureBytes();
    std::printf(
        "resident at most %.1f MiB, textures at most %.1f MiB (a window's canvas included)\n",
        peakResidentMiB(), double(peak) / 1048576);
}

}  // namespace
}  // namespace tn::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &tn::test::width, &tn::test::height) != 2) {
        std::fprintf(
            stderr,
            "usage: tn_minigame_frames [WIDTHxHEIGHT [surface|window [ROOM...] [--shots DIR]]]\n");
        return 64;
    }
    if (argc > 2) tn::test::inWindow = std::string(argv[2]) == "window";
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--shots" && i + 1 < argc)
            tn::test::shots = argv[++i];
        else
            tn::test::rooms.emplace_back(argv[i]);
    }
    return RUN_ALL_TESTS();
}
