// A frame of the washroom's platformer, from the game's own scene: the germ running to and fro
// and jumping, six walking germs and ten platforms (the level's floor, walls and shelves, one
// shelf more), with the whole room around it. Release build, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/scene_loader.h"
#include "engine/content/sorting_layers_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "rooms/washroom/washroom_script.h"

namespace tn {
namespace {

constexpr int kEnemies = 6;

void BM_PlatformerFrameSixGermsTenPlatforms(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    std::string error;
    std::unique_ptr<Scene> scene;
    if (loadSortingLayers({TN_SOURCE_DIR "/content"}, *diskFiles(), error))
        scene = SceneLoader(TN_SOURCE_DIR "/content").load("6. Washroom Scene", error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.setScene(std::move(scene));
    engine.frame(1.0 / 60);
    auto* room = engine.find("Main Camera")->get<WashroomScript>();
    Object& game = *engine.find("MiniGamePopUp");
    // Four more walking germs, strolling like the first one, up on the shelves and above.
    Object& walker = *engine.find("MiniGamePopUp/enemy");
    const float heights[] = {2.73f, 3.2f, 1.38f, 2.4f};
    for (float y : heights) {
        if (room->enemies.size() >= kEnemies) break;
        Object& e = engine.instantiate(walker, {walker.position().x, y, 0}, &game);
        room->enemies.push_back(&e);
    }
    Object& shelf = *engine.find("MiniGamePopUp/shelf");
    engine.instantiate(shelf, {-1.9f, 2.6f, 0}, &game);
    int platforms = 0;
    for (size_t i = 0; i < game.childCount(); ++i) {
        const Object& o = *game.child(i);
        const auto* c = o.get<Collider2D>();
        if (c && !c->isTrigger() && &o != room->germ.get()) ++platforms;
    }
    // The game as the dialogue box leaves it: open, the germ under the player's control.
    room->popUps.miniGameReady = true;
    game.setActive(true);
    room->popUp = &game;
    room->popUps.open = true;
    room->platformer.germControlled = true;
    Input& input = engine.system<Input>();
    long frame = 0;
    for (auto _ : state) {
        // On the floor at the left: a second's run right, a second back, a jump now and then.
        if (frame % 60 == 0) input.setAxis("Horizontal", (frame / 60) % 2 ? -1.0f : 1.0f);
        if (frame % 45 == 0) input.pressButton("Jump");
        engine.frame(1.0 / 60);
        ++frame;
    }
    state.SetLabel("germ, " + std::to_string(room->enemies.size()) + " walking germs, " +
                   std::to_string(platforms) + " platforms");
}
BENCHMARK(BM_PlatformerFrameSixGermsTenPlatforms)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tn
