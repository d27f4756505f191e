#include "platform/autoplay/autoplay.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "platform/autoplay/play_frame_times.h"
#include "platform/headless/driver.h"
#include "platform/player/front_steps.h"
#include "platform/sdl/frame_recorder.h"
#include "platform/sdl/game_window.h"

namespace tn {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Why the run ends before the child is done: thrown from the child's link to the game, so it
// stops at its next command.
struct Stop {
    std::string line;
    int status;
};

// The hand's picture: its size in world units and where its fingertip is in it (fractions of
// its width from the left and of its height from the top).
constexpr const char* kHandFile = "art/common/autoplay_hand.svg";
constexpr float kHandWidth = 3.2f, kHandHeight = 4.7f;
constexpr float kTipX = 70.0f / 300, kTipFromTop = 14.0f / 440;
// It lets the game show through; pressed, it is a little smaller and darker, and looks so for
// at least a few frames (a tap is a frame down and a frame up).
constexpr float kHandAlpha = 0.6f;
constexpr float kPressedScale = 0.93f, kPressedShade = 0.78f;
constexpr int kPressedLookFrames = 8;
// A pop-up counts as opening for this long after it shows.
constexpr int kPopUpOpeningFrames = 60;
const char* const kPopUps[] = {"RepairPopUp", "MiniGamePopUp"};
// The test interstitial, in a window closed by its button, closes by itself once its button
// would show and a child would have found it.
constexpr int kInterstitialFrames = int(TestAdOverlay::kCloseAfterMs * 60 / 1000) + 60;

SpriteRef handPicture(const HostOptions& host) {
    auto hand = std::make_shared<Sprite>();
    hand->name = "autoplayHand";
    hand->size = {kHandWidth, kHandHeight};
    hand->files = host.files;
    for (const std::string& dir : host.contentDirs)
        if (host.files->has(dir + "/" + kHandFile)) {
            hand->file = dir + "/" + kHandFile;
            return hand;
        }
    return nullptr;
}

// The hand with its fingertip at `tip` (world units) in a view of `camera`.
UiItem handAt(const SpriteRef& picture, Vec2 tip, const Bounds& camera, bool pressed) {
    const float perUnit = SdlRenderer::kCanvasWidth / (camera.max.x - camera.min.x);
    const float x = (tip.x - camera.min.x) * perUnit;
    const float y = (tip.y - camera.min.y) * perUnit;
    const float scale = pressed ? kPressedScale : 1;
    const float w = kHandWidth * perUnit * scale, h = kHandHeight * perUnit * scale;
    const float shade = pressed ? kPressedShade : 1;
    UiItem hand;
    hand.sprite = picture;
    hand.rect = {x - kTipX * w, y - (1 - kTipFromTop) * h, w, h};
    hand.color = {shade, shade, shade, kHandAlpha};
    return hand;
}

// The process's resident memory now and at most so far, in bytes.
std::pair<uint64_t, uint64_t> residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    uint64_t now = 0, most = 0;
    while (status >> key) {
        uint64_t kib = 0;
        if (key == "VmRSS:" && status >> kib) now = kib * 1024;
        if (key == "VmHWM:" && status >> kib) most = kib * 1024;
    }
    return {now, most};
}

// Where the run stands, as a line names it: "the kitchen at "the plate game"".
std::string whereOf(player::Child& child) {
    return "the " + child.record().room + " at \"" + child.stepInHand() + "\"";
}

}  // namespace

int runAutoplay(GameHost& host, const AutoplayOptions& options) {
    WindowParts parts = openWindow(options.width, options.height, false);
    if (!parts.error.empty()) {
        std::fprintf(stderr, "autoplay: %s\n", parts.error.c_str());
        return 1;
    }
    GameWindow game(host, parts.window.get(), parts.renderer.get());
    game.fit();
    std::string error;
    if (!host.start(error) || !(error = game.error()).empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    host.ads().setInterstitialFrames(kInterstitialFrames);
    const SpriteRef hand = handPicture(host.options());
    if (!hand) {
        std::fprintf(stderr, "autoplay: no %s in the content\n", kHandFile);
        return 2;
    }
    SDL_ShowWindow(parts.window.get());
    openSound(host.engine().system<AudioSystem>());

    std::optional<FrameRecorder> recorder;
    if (!options.recordFolder.empty()) recorder.emplace(options.recordFolder, options.recordEvery);
    Driver driver(host);
    std::optional<Stop> stop;
    player::Child child(
        [&](const json& cmd) {
            if (stop) throw *stop;
            return json::parse(driver.handleLine(cmd.dump()));
        },
        options.seed);
    child.reachBetweenTouches(true);

    PlayFrameTimes times;
    const double frameMs = displayFrameMs(parts.window.get());
    auto nextFrame = Clock::now();
    auto begin = Clock::now();
    double cpuBegin = 0;
    int pressedLook = 0;
    long frame = 0;
    std::map<std::string, long> shownSince;  // the frame each pop-up showed at
    auto starting = [&] {
        begin = Clock::now();
        cpuBegin = threadCpuMilliseconds();
    };
    auto done = [&] {
        ++frame;
        if (stop) return;
        if (!game.handleEvents(false))
            stop = Stop{"autoplay: the window was closed in " + whereOf(child), 1};
        game.fit();
        host.takeEvents();  // the driver's record, read by no one here
        host.takeLog();
        if (std::string e = game.error(); !e.empty()) stop = Stop{e, 2};
        if (host.quitRequested()) stop = Stop{"autoplay: the game quit in " + whereOf(child), 1};

        Engine& engine = host.engine();
        const Input& input = engine.system<Input>();
        pressedLook = input.pointerHeld() || input.pointerDown() ? kPressedLookFrames
                                                                 : std::max(0, pressedLook - 1);
        const Vec2 tip{child.finger().x, child.finger().y};
        game.showAbove(handAt(hand, tip, cameraView(engine), pressedLook > 0));
        game.present(false, [&](SDL_Renderer* r) {
            if (recorder && !recorder->drawn(r)) stop = Stop{recorder->error(), 1};
        });

        bool miniGame = false, opening = false;
        for (const char* name : kPopUps) {
            const Object* popUp = engine.find(name);
            const bool shown = popUp && popUp->activeInHierarchy();
            if (!shown) {
                shownSince.erase(name);
                continue;
            }
            const long since = shownSince.emplace(name, frame).first->second;
            opening = opening || frame - since < kPopUpOpeningFrames;
            miniGame = miniGame || std::string_view(name) == "MiniGamePopUp";
        }
        times.add(child.record().room, miniGame, opening,
                  std::chrono::duration<double, std::milli>(Clock::now() - begin).count(),
                  threadCpuMilliseconds() - cpuBegin);
        if (options.fast) return;
        // Paced at the display's rate, as the game plays in its window.
        nextFrame += std::chrono::microseconds(int64_t(frameMs * 1000));
        const auto now = Clock::now();
        if (nextFrame > now)
            std::this_thread::sleep_until(nextFrame);
        else
            nextFrame = now;
    };
    host.onFrame(starting, done);

    bool finished = false;
    try {
        finished = player::playTheWholeGame(child);
    } catch (const Stop& s) {
        stop = s;
    }
    host.onFrame({}, {});

    if (!options.frameStatsFile.empty()) {
        std::ofstream out(options.frameStatsFile);
        const auto [resident, mostResident] = residentBytes();
        out << times.table() << "resident at the end\t" << resident << "\nresident at most\t"
            << mostResident << "\ntextures at most\t" << game.textures().peakTextureBytes() << "\n";
    }
    if (stop) {
        std::fprintf(stderr, "%s\n", stop->line.c_str());
        return stop->status;
    }
    if (!finished) {
        const player::RoomRecord& r = child.record();
        const double seconds = r.steps.empty() ? 0 : r.steps.back().seconds;
        std::fprintf(stderr, "autoplay: stuck in %s (not done in %.0f s of play, seed %llu)\n",
                     whereOf(child).c_str(), seconds,
                     static_cast<unsigned long long>(options.seed));
        return 1;
    }
    return 0;
}

}  // namespace tn
