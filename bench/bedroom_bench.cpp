// The bedroom's own costs, release build: a frame of the wire pop-up with a wire held, headless;
// and loading the bedroom, from its file to its first frame drawn at 1200 x 800, beside the
// lounge's in the same run.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "platform/host/game_host.h"
#include "platform/sdl/offscreen_renderer.h"
#include "rooms/bedroom/bedroom_script.h"

namespace tn {
namespace {

HostOptions sceneOptions(const char* scene) {
    HostOptions options;
    options.scene = scene;
    options.contentDirs = {TN_SOURCE_DIR "/content"};
    return options;
}

// The repair pop-up opened on the unit, with the wire pop-up over it; the finger holds the first
// wire and slides it to and fro, short of its socket, so every frame runs the clamp and the
// socket test.
void BM_BedroomFrameWireHeld(benchmark::State& state) {
    Log::setEcho(false);
    GameHost host(sceneOptions("4. Bedroom Scene"));
    std::string error;
    if (!host.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    host.runFrame();
    Engine& engine = host.engine();
    auto* room = engine.find("Main Camera")->get<BedroomScript>();
    auto& input = engine.system<Input>();
    auto press = [&](Phase phase, Vec2 world) {
        input.setFinger(0, phase, Camera::main()->worldToScreen(Vec3(world)));
        host.runFrame();
    };
    room->activateRepairIndicator();
    press(Phase::Down, room->toRepairObject->position().xy());
    press(Phase::Up, room->toRepairObject->position().xy());
    // To the wires as a child gets there: the lid, the net and the broken fan tapped off, the
    // new fan and the net carried to their places.
    auto settle = [&] {
        for (int i = 0; i < 600 && room->stop; ++i) host.runFrame();
    };
    auto tap = [&](const Ref<Object>& part) {
        if (!part) return;
        const Vec2 at = part->position().xy();
        press(Phase::Down, at);
        press(Phase::Up, at);
        settle();
    };
    auto carry = [&](const Ref<Object>& part, const Ref<Object>& place) {
        if (!part || !place) return;
        press(Phase::Down, part->position().xy());
        press(Phase::Move, place->position().xy());
        press(Phase::Up, place->position().xy());
        settle();
    };
    settle();
    tap(room->compressorLid);
    tap(room->fanNet);
    tap(room->brokenFan);
    carry(room->newFan, room->fanArea);
    carry(room->fanNet, room->fanNetArea);
    tap(room->wireObject);
    if (!room->repair.repairWire) {
        state.SkipWithError("the wire pop-up did not open");
        return;
    }
    const Vec2 wire = room->brokenWire[0]->position().xy();
    press(Phase::Down, wire);
    int frame = 0;
    for (auto _ : state) press(Phase::Move, wire + Vec2{(++frame % 2) ? 0.6f : 0.1f, 0.3f});
    if (room->selectedItem != room->brokenWire[0]) state.SkipWithError("the wire was let go");
    state.SetLabel("wire pop-up open, a wire held");
}
BENCHMARK(BM_BedroomFrameWireHeld)->Unit(benchmark::kMicrosecond);

// From the scene file to its first frame drawn: the content read, every picture made at the
// screen's size, the first frame run and drawn.
void loadToFirstFrame(benchmark::State& state, const char* scene) {
    Log::setEcho(false);
    for (auto _ : state) {
        GameHost host(sceneOptions(scene));
        OffscreenRenderer renderer(host);
        std::string error;
        if (!host.start(error) || !renderer.error().empty()) {
            state.SkipWithError((error + renderer.error()).c_str());
            return;
        }
        host.runFrame();
        renderer.render();
    }
    state.SetLabel(scene);
}
void BM_LoadBedroomToFirstFrame(benchmark::State& state) {
    loadToFirstFrame(state, "4. Bedroom Scene");
}
void BM_LoadLoungeToFirstFrame(benchmark::State& state) {
    loadToFirstFrame(state, "3. Lounge Scene");
}
BENCHMARK(BM_LoadLoungeToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBedroomToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tn
