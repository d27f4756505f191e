// The kitchen's own cost, release build: a frame of the plate game with 15 bodies falling and a
// food held and moved, headless.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/services/services.h"
#include "platform/host/game_host.h"
#include "rooms/kitchen/kitchen_script.h"

namespace tn {
namespace {

HostOptions kitchenOptions() {
    HostOptions options;
    options.scene = "5. Kitchen Scene";
    options.contentDirs = {TN_SOURCE_DIR "/content"};
    return options;
}

// The plate game opened and played until 15 bodies are in the air, and kept at about 15: new
// food comes as fast as food reaches the catch floor. A food is held and moved to and fro high
// above the plates, so every frame runs the physics of the falling ones, the floor's contacts,
// the plates' overlap test and the timer of the next food.
void BM_KitchenPlateFrame(benchmark::State& state) {
    Log::setEcho(false);
    GameHost host(kitchenOptions());
    std::string error;
    if (!host.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Services::get().prefs().setInt("IsWeRated", 1);  // no rate-us pop-up in the way
    host.runFrame();
    Engine& engine = host.engine();
    auto* room = engine.find("Main Camera")->get<KitchenScript>();
    auto& input = engine.system<Input>();
    auto press = [&](Phase phase, Vec2 world) {
        input.setFinger(0, phase, Camera::main()->worldToScreen(Vec3(world)));
        host.runFrame();
    };
    room->stop = false;
    room->popUps.miniGameReady = true;
    const Vec2 basket = room->miniGameObject->position().xy();
    press(Phase::Down, basket);
    press(Phase::Up, basket);
    // Foods only, falling slowly from a spawn every frame, none yet at the floor.
    room->items.erase(std::remove_if(room->items.begin(), room->items.end(),
                                     [](const Ref<Object>& i) { return i->name == "bomb"; }),
                      room->items.end());
    room->delayTime = 0.01f;
    for (int frame = 0; frame < 400 && room->instantiatedItems.size() < 15; ++frame)
        host.runFrame();
    // A fall takes some 3.8 s: one food every 0.24 s keeps about 15 in the air.
    room->delayTime = 0.24f;
    if (room->instantiatedItems.size() < 15) {
        state.SkipWithError("fewer than 15 bodies in the air");
        return;
    }
    press(Phase::Down, room->instantiatedItems.back()->position().xy());
    const Ref<Object> held = room->selectedItem;  // the first in play under the finger
    if (!held) {
        state.SkipWithError("the food was not taken");
        return;
    }
    int frame = 0;
    double bodies = 0;
    for (auto _ : state) {
        press(Phase::Move, Vec2{(++frame % 2) ? 0.6f : -0.6f, 2.4f});
        bodies += double(room->instantiatedItems.size());
    }
    if (room->selectedItem != held) state.SkipWithError("the food was let go");
    state.counters["bodies"] = bodies / std::max(frame, 1);
    state.SetLabel("plate game, 15 bodies, a food held");
}
BENCHMARK(BM_KitchenPlateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tn
