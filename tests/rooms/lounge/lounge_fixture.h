#pragma once
// The lounge's pop-ups (fixtures/scenes/Lounge Pop-Ups.yaml) loaded into an engine, with a
// finger to press, drag and lift at world points, what was heard and the debug log.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "rooms/lounge/lounge_script.h"
#include "shell/game_state.h"
#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"
#include "tests/support/object_at.h"

namespace tn::test {

constexpr double kLoungeFrame = 1.0 / 60;

class LoungePopUps {
public:
    LoungePopUps() { visitAgain(); }

    // Enters the lounge (again): a new scene in the same run, so the game state stays.
    void visitAgain() {
        std::string error;
        auto scene =
            SceneLoader(TN_TEST_DIR "/rooms/lounge/fixtures").load("Lounge Pop-Ups", error);
        EXPECT_EQ(error, "");
        engine.setScene(std::move(scene));
        room = engine.find("Main Camera")->get<LoungeScript>();
        rest();
        heard(engine);
    }

    Object& at(const char* path) { return objectAt(engine, path); }
    Vec2 where(const char* path) { return at(path).position().xy(); }
    bool shown(const char* path) { return at(path).activeInHierarchy(); }

    void down(Vec2 p) { finger(Phase::Down, p); }
    void move(Vec2 p) { finger(Phase::Move, p); }
    void up() { finger(Phase::Up, last_); }
    void tap(Vec2 p) {
        down(p);
        up();
    }
    // Takes what lies at `from` to `to` and lets go there.
    void carry(Vec2 from, Vec2 to) {
        down(from);
        move(to);
        up();
    }
    void rest() { engine.frame(kLoungeFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rest();
    }
    void seconds(double s) { frames(static_cast<int>(s / kLoungeFrame + 0.5)); }

    // How many times `what` ("effect blow", "loop drill") was heard since the last call.
    long times(const std::string& what) {
        auto all = heard(engine);
        return std::count(all.begin(), all.end(), what);
    }
    bool logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }

    GameState& state() { return engine.system<GameState>(); }

    LogCapture log;
    Engine engine;
    LoungeScript* room = nullptr;

private:
    void finger(Phase phase, Vec2 p) {
        last_ = p;
        engine.system<Input>().setFinger(0, phase, Camera::main()->worldToScreen({p.x, p.y, 0}));
        rest();
    }
    Vec2 last_;
};

}  // namespace tn::test
