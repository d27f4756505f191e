// A frame of the lounge's hurdle run with 20 hurdles on screen: each slides left, its bar is
// pushed into the physics world and its gap trigger is tested against the ball floating in the
// hurdles' way. The spawner and the controller tick too. Release build, headless.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "rooms/lounge/collision_script.h"
#include "rooms/lounge/hurdle_run.h"
#include "rooms/lounge/lounge_script.h"
#include "rooms/lounge/move.h"
#include "rooms/lounge/pipe_spawner.h"
#include "rooms/lounge/score_counter.h"

namespace tn {
namespace {

Object& box(Engine& engine, const char* name, Object* parent, Vec2 at, Vec2 size) {
    Object& o = engine.createObject(name, parent);
    o.setLocalPosition({at.x, at.y, 0});
    o.add<BoxCollider2D>().setSize(size);
    return o;
}

void BM_HurdleFrameTwentyHurdles(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    engine.setScene(std::make_unique<Scene>("3. Lounge Scene"));
    Object& cam = engine.createObject("Main Camera");
    cam.setPosition({0, 0, -10});
    cam.add<Camera>();
    auto& lounge = cam.add<LoungeScript>();
    lounge.tasks = {"minigame"};

    box(engine, "base", nullptr, {0, -2.46f}, {20, 0.2f}).add<Animator>();
    Object& ball = engine.createObject("ball");
    ball.setPosition({0, 0, 0});
    ball.add<RigidBody2D>().setGravityScale(0);
    ball.add<CircleCollider2D>().setRadius(0.3f);
    ball.add<CollisionScript>();

    Object& templates = engine.createObject("templates");
    templates.setActive(false);
    Object& hurdle = engine.createObject("hurdle", &templates);
    hurdle.add<RigidBody2D>().setBodyType(BodyType::Kinematic);
    hurdle.add<Move>().speed = 3;
    box(engine, "bar", &hurdle, {0, -1.9f}, {0.4f, 0.6f});
    Object& gap = box(engine, "gap", &hurdle, {0, 1}, {0.2f, 4.6f});
    gap.get<Collider2D>()->setTrigger(true);
    gap.add<ScoreCounter>();

    auto& spawner = engine.createObject("obstacles").add<PipeSpawner>();
    spawner.pipe = &hurdle;
    spawner.maxTime = 1e9f;  // the 20 below are all there is

    std::vector<Object*> hurdles;
    for (int i = 0; i < 20; ++i)
        hurdles.push_back(&engine.instantiate(hurdle, {-6.5f + 0.7f * i, 0, 0}));
    engine.system<HurdleRun>().gameStart = true;
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    for (auto _ : state) {
        engine.frame(1.0 / 60);
        for (Object* h : hurdles)  // round again: 20 on screen for good
            if (h->position().x < -7) h->translate({14, 0, 0});
    }
    state.SetLabel("20 hurdles, ball in their gaps");
}
BENCHMARK(BM_HurdleFrameTwentyHurdles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tn
