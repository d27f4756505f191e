#pragma once
// The hurdle track built in code as the lounge's pop-up carries it: the ground "base", the ball
// resting on it, the hurdle source and, under an inactive "templates" root, the hurdle template
// (a kinematic body with a bar the ball must clear and, above it, the scoring trigger). The
// lounge's controller sits on the main camera, switched off unless a test plays the whole game
// through it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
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
#include "tests/shell/sound_fixture.h"
#include "tests/support/room_play.h"

namespace tn::test {

constexpr double kFrame = RoomPlay::kFrame;
inline const Vec3 kBallStart{0, -2.06f, 0};
constexpr float kHurdleSpeed = 3;
constexpr float kJump = 5;  // the ball's upward speed on a tap
constexpr Vec2 kGameObject{-4, 2};

class HurdleTrack : public RoomPlay {
public:
    HurdleTrack() {
        engine.setScene(std::make_unique<Scene>("3. Lounge Scene"));
        Object& cam = engine.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<Camera>();
        lounge = &cam.add<LoungeScript>();
        lounge->setEnabled(false);
        addSoundManager(engine);

        ground = &box("base", nullptr, {0, -2.46f}, {20, 0.2f});
        ground->add<Animator>().setEnabled(false);

        ball = &engine.createObject("ball");
        ball->setPosition(kBallStart);
        body = &ball->add<RigidBody2D>();
        ball->add<CircleCollider2D>().setRadius(0.3f);
        ball->add<CollisionScript>();

        Object& templates = engine.createObject("templates");
        templates.setActive(false);
        hurdle = &engine.createObject("hurdle", &templates);
        // Moved by code: a kinematic body keeps it meeting the ball even when the ball has come
        // to rest (a collider without a body slides through a resting ball unnoticed).
        hurdle->add<RigidBody2D>().setBodyType(BodyType::Kinematic);
        auto& move = hurdle->add<Move>();
        move.speed = kHurdleSpeed;
        move.setEnabled(false);
        box("bar", hurdle, {0, -1.9f}, {0.4f, 0.6f});
        Object& gap = box("gap", hurdle, {0, 1}, {0.2f, 4.6f});
        gap.get<Collider2D>()->setTrigger(true);
        gap.add<ScoreCounter>().pointScoreSound = makeClip("point");

        Object& obstacles = engine.createObject("obstacles");
        spawner = &obstacles.add<PipeSpawner>();
        spawner->pipe = hurdle;
        spawner->height = 0.3f;
        spawner->setEnabled(false);
        frames(1);
        heard(engine);
    }

    // Wires the whole game to the controller and switches it on: a tap on the "minigame" object
    // in the room opens the pop-up.
    void playable() {
        LoungeScript& l = *lounge;
        l.miniGameObject = &box("minigame", nullptr, kGameObject, {1, 1});
        l.miniGamePopUp = &hidden("minigamePopUp");
        l.miniGameObjectIndicator = &engine.createObject("minigameIndicator");
        l.ball = ball;
        l.ground = ground;
        l.obstacles = &spawner->object();
        l.obstacleTemplate = hurdle;
        l.title = &hidden("title");
        l.text1 = &hidden("text1");
        l.numText = &text("numText", "0");
        l.gameOverScreen = &hidden("GameOverScreen");
        l.scoreText = &text("scoreText", "0");
        l.bestText = &text("bestText", "BEST");
        l.restartButton = &hidden("restartButton");
        l.exitButton = &hidden("exitButton");
        l.speed = kJump;
        l.bounceSound = makeClip("bounce");
        l.gameOverSound = makeClip("gameOver");
        l.tasks = {"minigame"};
        l.setEnabled(true);
        frames(1);
        l.popUps.miniGameReady = true;  // the placing task is over
    }

    // A hurdle standing at `at` (its bar at the ball's height when y is 0), moving when `moving`.
    Object& hurdleAt(Vec2 at, bool moving = true) {
        Object& h = engine.instantiate(*hurdle, {at.x, at.y, 0});
        h.get<Move>()->setEnabled(moving);
        return h;
    }
    // Keeps the ball in the air at `y`, out of reach of gravity.
    void hover(float y) {
        body->setGravityScale(0);
        body->setVelocity({0, 0});
        ball->setPosition({0, y, 0});
    }
    // Live hurdles listed by the controller.
    std::vector<Object*> hurdles() const {
        std::vector<Object*> out;
        for (const Ref<Object>& h : lounge->instHurdles)
            if (h) out.push_back(h.get());
        return out;
    }
    // The lounge's run as the engine keeps it.
    HurdleRun& run() { return engine.system<HurdleRun>(); }

    LoungeScript* lounge = nullptr;
    Object* ground = nullptr;
    Object* ball = nullptr;
    RigidBody2D* body = nullptr;
    Object* hurdle = nullptr;  // the template
    PipeSpawner* spawner = nullptr;

private:
    Object& hidden(const std::string& name) {
        Object& o = engine.createObject(name);
        o.setActive(false);
        return o;
    }
    Text& text(const std::string& name, const std::string& shows) {
        Text& t = hidden(name).add<Text>();
        t.setText(shows);
        return t;
    }
    Object& box(const std::string& name, Object* parent, Vec2 at, Vec2 size) {
        Object& o = engine.createObject(name, parent);
        o.setLocalPosition({at.x, at.y, 0});
        o.add<BoxCollider2D>().setSize(size);
        return o;
    }
};

}  // namespace tn::test
