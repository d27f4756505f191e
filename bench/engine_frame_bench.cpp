// The engine's own cost per frame and per scene load, without drawing pixels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace tn {
namespace {

// Waits a little, forever: a routine that keeps resuming.
class Ticker : public Behaviour {
    TN_BEHAVIOUR_CLASS(Ticker)
public:
    int ticks = 0;
    void start() override { startRoutine(loop()); }
    Routine loop() {
        // Endless on purpose: each co_await hands control back to the engine, so the loop advances
        // one tick per resume. Without the wait it would never return to the frame.
        for (;;) {
            co_await wait(0.05);
            ++ticks;
        }
    }
};
void Ticker::describe(ClassBuilder<Ticker>& c) {
    c.field("ticks", &Ticker::ticks);
}
TN_REGISTER_BEHAVIOUR(Ticker);

void busyScene(Engine& engine) {
    // One sprite shared by all 500 renderers.
    auto sprite = std::make_shared<Sprite>(Sprite{"box", "box.svg", {0.5f, 0.5f}, {0.5f, 0.5f}});
    auto& ground = engine.createObject("ground");
    ground.setPosition({0, -3.4f, 0});
    ground.add<BoxCollider2D>().setSize({20, 0.2f});
    for (int i = 0; i < 500; ++i) {
        auto& o = engine.createObject("thing " + std::to_string(i));
        // 25 columns by 20 rows: thing 137 is in column 12, row 5, so it starts at x -0.2, y -1.5.
        o.setPosition({-5 + float(i % 25) * 0.4f, -3 + float(i / 25) * 0.3f, 0});
        auto& s = o.add<SpriteRenderer>();
        s.setSprite(sprite);
        s.setSortingOrder(i % 7);
        // The huge duration keeps these tweens running through the whole measurement. The index
        // ranges here and below don't overlap, so no object has two jobs, and things 200 to 499
        // only carry a sprite; the benchmark's label repeats these counts.
        if (i < 100) Tween::move(o, {float(i % 10), 3, 0}, 1e6f);
        if (i >= 100 && i < 150) o.add<Ticker>();
        if (i >= 150 && i < 200) {
            // Things 150 to 199 fill rows 6 and 7, at y -1.2 and -0.9, so they start well above
            // the ground and have room to fall.
            o.add<RigidBody2D>();
            o.add<BoxCollider2D>().setSize({0.3f, 0.3f});
        }
    }
}

void BM_FrameOfABusyScene(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    busyScene(engine);
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);  // let the bodies settle a little
    for (auto _ : state) engine.frame(1.0 / 60);
    state.SetLabel("500 objects, 100 tweens, 50 routines, 50 dynamic bodies");
}
BENCHMARK(BM_FrameOfABusyScene)->Unit(benchmark::kMillisecond);

std::string writeSceneOf500(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "box.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 50 50'/>";
    // This stream is closed when the function returns, so the YAML is fully written before the
    // caller loads it.
    std::ofstream f(dir / "scenes" / "Bench.yaml");
    f << "scene: Bench\nassets:\n  sprites:\n    box: {file: box.svg, size: [0.5, "
         "0.5]}\nobjects:\n";
    for (int i = 0; i < 500; ++i) {
        f << "  - name: thing " << i << "\n    position: [" << (i % 25) * 0.4 - 5 << ", "
          << (i / 25) * 0.3 - 3
          << "]\n    components:\n      - SpriteRenderer: {sprite: box, sortingOrder: " << i % 7
          << "}\n";
        // Every fifth object, 100 in all, also gets a trigger. The indentation must match the
        // SpriteRenderer entry to stay in the same components list.
        if (i % 5 == 0) f << "      - BoxCollider2D: {size: [0.5, 0.5], isTrigger: true}\n";
    }
    return (dir / "scenes" / "Bench.yaml").string();
}

void BM_LoadSceneOf500Objects(benchmark::State& state) {
    Log::setEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "tidynest-bench";
    std::string file = writeSceneOf500(dir);
    Engine engine;
    SceneLoader loader(dir.string());
    std::string error;
    for (auto _ : state) {
        // The scene is local to the pass, so its destruction is timed along with the load.
        auto scene = loader.loadFile(file, error);
        if (!scene) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(scene);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSceneOf500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tn
