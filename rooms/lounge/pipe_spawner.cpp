/*
 * Makes hurdles from a template, one at once through spawnPipe and the rest on a timer in update;
 * both go through makeHurdle, which lists each with the lounge so that clearHurdles can remove it.
 */
#include "rooms/lounge/pipe_spawner.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "rooms/lounge/lounge_script.h"

namespace tn {

void PipeSpawner::describe(ClassBuilder<PipeSpawner>& c) {
    c.field("maxTime", &PipeSpawner::maxTime)
        .field("timer", &PipeSpawner::timer)
        .field("pipe", &PipeSpawner::pipe)
        .field("height", &PipeSpawner::height)
        .method("SpawnPipe", &PipeSpawner::spawnPipe);
}
TN_REGISTER_BEHAVIOUR(PipeSpawner);

void PipeSpawner::update() {
    Engine& engine = this->engine();
    // The test comes before the frame's time is added and needs more than `maxTime`: with 1 and
    // frames of 0.25 s, hurdles come 1.25 s apart.
    if (timer > maxTime) {
        // Only timed hurdles get a lifetime; one from spawnPipe stays until the lounge clears its
        // list.
        if (Object* hurdle = makeHurdle()) engine.destroy(*hurdle, kLifetime);
        timer = 0;
    }
    timer += static_cast<float>(engine.time.deltaTime);
}

void PipeSpawner::spawnPipe() {
    makeHurdle();
    timer = 0;
}

Object* PipeSpawner::makeHurdle() {
    if (!pipe) {
        Log::line("no pipe to spawn");
        return nullptr;
    }
    Engine& engine = this->engine();
    Vec3 at = object().position() + Vec3{kAhead, engine.random.range(-height, height), 0};
    Object& hurdle = engine.instantiate(*pipe, at);
    if (auto* lounge = roomOnCamera<LoungeScript>(engine))
        lounge->instHurdles.emplace_back(&hurdle);
    return &hurdle;
}

}  // namespace tn
