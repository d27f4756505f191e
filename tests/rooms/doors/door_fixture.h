/*
 * Builds a cupboard around whichever door component the test names and works it with presses at
 * fixed world points. The constructor wires the door's objects and sounds, runs one frame and
 * empties the record of sounds, so a test starts with a closed, silent cupboard. A controller is
 * optional and has to be added before the presses whose reports matter. Tests then alternate
 * press() and seconds() and read the outcome from the door's own fields, the colliders and the
 * sounds heard.
 */
#pragma once
// A cupboard built in code as the rooms carry it: a hinged door (closed and open objects), a
// left and a right sliding door with their animations, a dirt patch on the front, two things
// inside, and the room's controller on the main camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "tests/shell/sound_fixture.h"

namespace tn::test {

// Where a press lands on each door (world units).
constexpr Vec2 kClosedDoor{-3, 0};
// The open door spans x -4.5 to -4.1 and the closed one -3.5 to -2.5, so a press point for one
// never lands on the other.
constexpr Vec2 kOpenDoor{-4.3f, 0};
// Lies inside the left door both closed (-0.25 to 1.25) and open (-0.85 to 0.65), so the same
// press opens and closes it.
constexpr Vec2 kLeftDoor{0.3f, 0};
// Likewise inside the right door closed (2.25 to 3.75) and open (2.85 to 4.35).
constexpr Vec2 kRightDoor{3.3f, 0};
constexpr double kFrame = 1.0 / 60;

// Moves a door along x from one place to the other in 0.8 s; the last key sits at the clip's end,
// so the slide finishes exactly at `to`.
inline AnimationClipRef slideClip(float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = 0.8f;
    clip->tracks.push_back({AnimatedProperty::PositionX, {{0, from}, {0.8f, to}}});
    return clip;
}

template <class Door>
class Cupboard {
public:
    explicit Cupboard(const std::string& sceneName) {
        // The scene's name matters: the hinged doors choose by it whether and how to report to the
        // controller.
        engine.setScene(std::make_unique<Scene>(sceneName));
        Object& cam = engine.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        addSoundManager(engine);

        Object& o = engine.createObject("cupboard");
        door = &o.add<Door>();
        door->doorClose = &box("close", kClosedDoor, {1, 2});
        door->doorOpen = &box("open", kOpenDoor, {0.4f, 2});
        door->doorOpen->setActive(false);
        door->slidingDoorLeft =
            &slidingDoor("left", 0.5f, -0.1f, "OpenDoorAnimation", "CloseDoorAnimation");
        door->slidingDoorRight =
            &slidingDoor("right", 3, 3.6f, "OpenDoor1Animation", "CloseDoor1Animation");
        door->dirt = &box("dirt", {1.75f, 2}, {1, 0.5f});
        for (const char* name : {"book", "cup"}) {
            Object& inside = box(name, {-3, -2.5f}, {0.5f, 0.5f});
            // Things inside start switched off, so insideOn() turns true only once the door has
            // woken them.
            inside.get<Collider2D>()->setEnabled(false);
            door->placingObject.push_back(&inside);
        }
        door->hasPlacingObject = true;
        door->doorSound = makeClip("doorOpen");
        door->doorCloseSound = makeClip("doorClose");
        door->slidingDoorOpenSound = makeClip("slideOpen");
        door->slidingDoorCloseSound = makeClip("slideClose");
        frames(1);
        // Reading the sounds also empties the record, so the result is dropped here on purpose.
        heard(engine);
    }

    // The room's controller, switched off: only its placing lists take part.
    template <class Controller>
    Controller& addController(std::vector<bool> openDoor,
                              const std::vector<std::string>& indicatorNames) {
        Controller& c = camera->object().template add<Controller>();
        c.setEnabled(false);
        c.openDoor = std::move(openDoor);
        // Only the names and the number of indicators count for the doors, so bare objects are
        // enough.
        for (const std::string& name : indicatorNames)
            c.placingIndicators.push_back(&engine.createObject(name));
        return c;
    }

    // One press and its release, a frame each.
    void press(Vec2 at) {
        Input& input = engine.system<Input>();
        Vec2 screen = camera->worldToScreen({at.x, at.y, 0});
        input.setFinger(0, Phase::Down, screen);
        engine.frame(kFrame);
        input.setFinger(0, Phase::Up, screen);
        engine.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    bool hingedOpen() const { return door->doorOpen->activeSelf(); }
    // True when all the things are on, so a false result means at least one is off, not that they
    // all are.
    bool insideOn() const {
        bool on = true;
        for (const Ref<Object>& o : door->placingObject) on = on && o->get<Collider2D>()->enabled();
        return on;
    }
    bool boxOn(const Ref<Object>& o) const { return o->get<BoxCollider2D>()->enabled(); }
    bool dirtOn() const {
        const Ref<Object>& dirt = door->dirt;
        return dirt->get<Collider2D>()->enabled();
    }

    Engine engine;
    Camera* camera = nullptr;
    Door* door = nullptr;

private:
    Object& box(const std::string& name, Vec2 at, Vec2 size) {
        Object& o = engine.createObject(name);
        o.setPosition({at.x, at.y, 0});
        o.add<BoxCollider2D>().setSize(size);
        return o;
    }
    Object& slidingDoor(const std::string& name, float closedX, float openX, const char* open,
                        const char* close) {
        Object& o = box(name, {closedX, 0}, {1.5f, 2});
        auto& animator = o.add<Animator>();
        animator.addState("Idle", std::make_shared<AnimationClip>());
        animator.addState(open, slideClip(closedX, openX));
        animator.addState(close, slideClip(openX, closedX));
        // The animator starts off and the door switches it on for a move, which lets a test tell
        // an untouched door from a moving one.
        animator.setEnabled(false);
        return o;
    }
};

}  // namespace tn::test
