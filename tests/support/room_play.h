#pragma once
// A room scene played in a test: an engine stepped in frames of 1/60 s, a finger pressed, moved
// and lifted at world points (one frame each), what was heard and the debug log.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"
#include "tests/support/object_at.h"

namespace tn::test {

class RoomPlay {
public:
    static constexpr double kFrame = 1.0 / 60;

    void down(Vec2 p) { finger(Phase::Down, p); }
    void move(Vec2 p) { finger(Phase::Move, p); }
    void up() { finger(Phase::Up, last_); }
    void tap(Vec2 p) {
        down(p);
        up();
    }
    void rest() { engine.frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rest();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    // How many times `what` ("effect blow", "loop drill") was heard since the last call.
    long times(const std::string& what) {
        auto all = heard(engine);
        return std::count(all.begin(), all.end(), what);
    }
    // The scene's objects by path (a missing one ends the test), where they are, whether shown.
    Object& at(const std::string& path) { return objectAt(engine, path); }
    Vec2 where(const std::string& path) { return at(path).position().xy(); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string picture(const std::string& path) {
        auto* sprite = at(path).get<SpriteRenderer>();
        return sprite && sprite->sprite() ? sprite->sprite()->name : "";
    }
    // Takes what lies at `from` to `to` in a few steps and lets go there.
    void carry(Vec2 from, Vec2 to) {
        down(from);
        for (int i = 1; i <= 4; ++i) move(from + (to - from) * (float(i) / 4));
        up();
    }

    bool logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }

    LogCapture log;
    Engine engine;

private:
    void finger(Phase phase, Vec2 p) {
        last_ = p;
        engine.system<Input>().setFinger(0, phase, Camera::main()->worldToScreen({p.x, p.y, 0}));
        rest();
    }
    Vec2 last_;
};

}  // namespace tn::test
