#include "rooms/kitchen/handle_rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "rooms/kitchen/handle_turns.h"
#include "rooms/kitchen/kitchen_script.h"
#include "shell/sound_manager.h"

namespace tn {

namespace {

// The angle stored in the handle comes back a hair off what was set: a finger at rest must
// not count as turning.
constexpr float kStillDegrees = 0.01f;

// The shortest signed way from `from` to `to`, degrees in (-180, 180]; positive is anticlockwise.
float shortestTurn(float from, float to) {
    float d = normalizeDegrees(to - from);
    return d > 180 ? d - 360 : d;
}

void raise(const std::function<void()>& event) {
    if (event) event();
}

}  // namespace

void handleRotation::describe(ClassBuilder<handleRotation>& c) {
    c.field("baseAngle", &handleRotation::baseAngle)
        .fields(&handleRotation::squeak)
        .field("bolt", &handleRotation::bolt)
        .field("nutSound", &handleRotation::nutSound)
        .field("framesPerTurn", &handleRotation::framesPerTurn)
        .method("resetcount", &handleRotation::resetcount);
}
TN_REGISTER_BEHAVIOUR(handleRotation);

void handleRotation::start() {
    resetcount();
    squeak = {};
}

void handleRotation::resetcount() {
    engine().system<HandleTurns>().turnCount = 0;
}

int handleRotation::count() const {
    return engine().system<HandleTurns>().turnCount;
}

float handleRotation::fingerAngle() const {
    const Camera* camera = mainCamera(engine());
    if (!camera) return 0;
    const Vec2 d =
        engine().system<Input>().pointerPosition() - camera->worldToScreen(object().position());
    return std::atan2(d.y, d.x) * kRadToDeg;
}

// The angle of the handle's own x axis: read from its rotation, not from Euler angles, which
// may name a half turn about z as half turns about x and y.
float handleRotation::handleAngle() const {
    const Vec3 axis = object().rotation().rotate({1, 0, 0});
    return std::atan2(axis.y, axis.x) * kRadToDeg;
}

void handleRotation::onPointerDown() {
    baseAngle = fingerAngle() - handleAngle();
    raise(actionDownEvent);
}

void handleRotation::onPointerDrag() {
    HandleTurns& turns = engine().system<HandleTurns>();
    const float target = fingerAngle() - baseAngle;
    const float delta = shortestTurn(handleAngle(), target);
    const bool anticlockwise = turns.anticlockwise;
    const bool allowedWay = anticlockwise ? delta > kStillDegrees : delta < -kStillDegrees;
    if (allowedWay) {
        ++turns.turnCount;
        object().setEulerAngles({0, 0, target});
        if (bolt) bolt->setEulerAngles({0, 0, target});
        if (!squeak.looping) {
            if (SoundManager* sound = SoundManager::instance.get()) sound->playLoop(nutSound);
            squeak.looping = true;
        }
        if (anticlockwise) Log::line("here");
    } else {
        stopSqueak();
    }
    if (turns.turnCount >= std::max(1, framesPerTurn)) {
        turns.turnCount = 0;
        Log::line("destroy");
        stopSqueak();
        if (auto* kitchen = roomOnCamera<KitchenScript>(engine()))
            kitchen->next();
        else
            Log::line("no kitchen to finish the screw");
    }
    raise(actionMoveEvent);
}

void handleRotation::onPointerUp() {
    stopSqueak();
    raise(actionUpEvent);
}

void handleRotation::stopSqueak() {
    squeak.looping = false;
    if (SoundManager* sound = SoundManager::instance.get()) sound->stopLoop();
}

}  // namespace tn
