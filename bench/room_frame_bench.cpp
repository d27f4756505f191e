// A room's frame while the child scrubs: 30 stains under the dragged mop, the cupboard door and
// every hint running. Release build, headless.
#include <benchmark/benchmark.h>

#include "engine/content/scene_loader.h"
#include "engine/content/sorting_layers_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "rooms/bedroom/bedroom_script.h"

namespace tn {
namespace {

void BM_RoomFrameScrubbingThirtyStains(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    std::string error;
    if (loadSortingLayers({TN_SOURCE_DIR "/content"}, *diskFiles(), error))
        engine.setScene(
            SceneLoader(TN_SOURCE_DIR "/tests/rooms/core/fixtures").load("Fixture Room", error));
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* room = engine.find("Main Camera")->get<BedroomScript>();
    Object& puddle = *engine.find("puddle");
    Object& hint = *engine.find("Hints/puddleHint");
    // 28 more puddles, with their hints, all where the mop head will be.
    for (int i = 0; i < 28; ++i) {
        room->puddles.emplace_back(&engine.instantiate(puddle, puddle.position()));
        room->puddleIndicators.emplace_back(
            &engine.instantiate(hint, hint.position(), hint.parent()));
    }
    auto& input = engine.system<Input>();
    Camera* camera = Camera::main();
    auto press = [&](Phase phase, Vec2 world) {
        input.setFinger(0, phase, camera->worldToScreen(Vec3(world)));
        engine.frame(1.0 / 60);
    };
    engine.frame(1.0 / 60);
    press(Phase::Down, engine.find("mop")->position().xy());
    Vec2 over = puddle.position().xy() + Vec2{0, 0.6f};  // the mop's working end on the stains
    int frame = 0;
    for (auto _ : state) {
        press(Phase::Move, over + Vec2{(++frame % 2) ? 0.05f : -0.05f, 0});
        if (frame % 100 == 0)  // keep the stains there: the child never quite finishes
            for (auto& p : room->puddles) {
                auto* s = p->get<SpriteRenderer>();
                s->setColor({1, 1, 1, 1});
            }
    }
    state.SetLabel("30 stains under the mop");
}
BENCHMARK(BM_RoomFrameScrubbingThirtyStains)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tn
