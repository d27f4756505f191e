/*
 * Runs the loaded room one frame at a time and steers it with a single finger. Each touch goes
 * through finger(), which turns a world point into screen coordinates with the main camera, hands
 * it to Input and runs one frame, so a test can check the outcome as soon as the call returns. The
 * last point is kept, which lets up() lift the finger where it was. Log lines gather in `log` from
 * before the scene is loaded until the fixture is destroyed.
 */
#pragma once
// The fixture room (fixtures/scenes/Fixture Room.yaml) loaded into an engine, with a finger to
// press, drag and lift at world points, and the debug log kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "rooms/bedroom/bedroom_script.h"
#include "tests/support/object_at.h"

namespace tn::test {

constexpr double kFrame = 1.0 / 60;

class FixtureRoom {
public:
    FixtureRoom() {
        Log::setEcho(false);
        listener_ = Log::addListener([this](const std::string& l) { log.push_back(l); });
        std::string error;
        auto scene = SceneLoader(TN_TEST_DIR "/rooms/core/fixtures").load("Fixture Room", error);
        EXPECT_EQ(error, "");
        engine.setScene(std::move(scene));
        room = engine.find("Main Camera")->get<BedroomScript>();
    }
    ~FixtureRoom() {
        // The listener holds `this`, so it has to be removed before `log` is destroyed.
        Log::removeListener(listener_);
        Log::setEcho(true);
    }
    // A copy would share the listener id and remove it a second time.
    FixtureRoom(const FixtureRoom&) = delete;
    FixtureRoom& operator=(const FixtureRoom&) = delete;

    Object& at(const char* path) { return objectAt(engine, path); }
    Vec2 where(const char* path) { return at(path).position().xy(); }

    void down(Vec2 p) { finger(Phase::Down, p); }
    void move(Vec2 p) { finger(Phase::Move, p); }
    void rest() { engine.frame(kFrame); }
    void up() { finger(Phase::Up, last_); }
    void tap(Vec2 p) {
        down(p);
        up();
    }
    // Presses at `from` and drags to `to` in one move.
    void drag(Vec2 from, Vec2 to) {
        down(from);
        move(to);
    }
    // Keeps the finger moving to and fro around `p` for `n` frames, never resting.
    void scrub(Vec2 p, int n) {
        // The count carries over between calls, so the steps keep alternating: three steps end at
        // +0.05 and the next call starts at -0.05.
        for (int i = 0; i < n; ++i) move({p.x + (++scrubs_ % 2 ? 0.05f : -0.05f), p.y});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame; the cast alone would drop one when the quotient
    // lands just below a whole number.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    float opacity(const char* path) { return at(path).get<SpriteRenderer>()->color().a; }
    void setOpacity(const char* path, float a) {
        auto* sprite = at(path).get<SpriteRenderer>();
        Color c = sprite->color();
        c.a = a;
        sprite->setColor(c);
    }
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    Engine engine;
    BedroomScript* room = nullptr;
    std::vector<std::string> log;

private:
    void finger(Phase phase, Vec2 p) {
        last_ = p;
        engine.system<Input>().setFinger(0, phase, Camera::main()->worldToScreen({p.x, p.y, 0}));
        engine.frame(kFrame);
    }
    Vec2 last_;
    int scrubs_ = 0;
    int listener_ = 0;
};

}  // namespace tn::test
