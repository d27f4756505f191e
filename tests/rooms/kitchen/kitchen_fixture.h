#pragma once
// The kitchen's pop-ups (fixtures/scenes/Kitchen Pop-Ups.yaml) loaded into an engine, with a
// finger to press, drag, circle and lift at world points, and what was heard (room_play.h).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "rooms/kitchen/handle_rotation.h"
#include "rooms/kitchen/handle_turns.h"
#include "rooms/kitchen/kitchen_script.h"
#include "tests/support/object_at.h"
#include "tests/support/room_play.h"

namespace tn::test {

class KitchenPopUps : public RoomPlay {
public:
    KitchenPopUps() {
        std::string error;
        auto scene =
            SceneLoader(TN_TEST_DIR "/rooms/core/fixtures")
                .loadFile(TN_TEST_DIR "/rooms/kitchen/fixtures/scenes/Kitchen Pop-Ups.yaml", error);
        EXPECT_EQ(error, "");
        engine.setScene(std::move(scene));
        room = at("Main Camera").get<KitchenScript>();
        if (!room) throw std::runtime_error("no KitchenScript on the main camera");
        rest();  // the first frame frees the touches: no rate-us pop-up here
        heard(engine);
    }

    int count() { return engine.system<HandleTurns>().turnCount; }
    bool anticlockwise() { return engine.system<HandleTurns>().anticlockwise; }

    // The screwdriver taken from where it lies and its tip put on `target`.
    void setScrewdriverOn(const std::string& target) {
        const Vec2 driver = where(kPop + "screwdriver");
        const Vec2 tip = where(kPop + "screwdriver/tip") - driver;
        carry(driver, where(target) - tip);
    }

    // The finger on the handle, `radius` from its middle at `degrees`, and moving round it one
    // frame per step of `step` degrees (positive: anticlockwise).
    void press(float degrees, float radius = 1.0f) {
        angle_ = degrees;
        radius_ = radius;
        down(onCircle());
    }
    void circle(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            angle_ += step;
            move(onCircle());
        }
    }
    Vec2 onCircle() const {
        const Vec2 c = objectAt(engine, kPop + "handle").position().xy();
        const float a = angle_ * kDegToRad;
        return {c.x + radius_ * std::cos(a), c.y + radius_ * std::sin(a)};
    }
    // One whole screw: 90 frames the allowed way.
    void turnOnce(float step) {
        press(0);
        circle(handleRotation::kFramesPerTurn, step);
        up();
    }

    // ---- the repair, stage by stage: each leaves the pop-up waiting for the next touch ----
    void openRepair() {
        room->activateRepairIndicator();
        tap(where("cupboard"));
        seconds(kBring);
    }
    void toNewHinge() {
        openRepair();
        for (int screw = 0; screw < 3; ++screw) {
            setScrewdriverOn(kPop + "oldScrew#" + std::to_string(screw));
            turnOnce(3);
        }
        seconds(kSwap);
    }
    void toTightening() {
        toNewHinge();
        carry(where(kPop + "hinge"), where(kPop + "hingeArea"));
        seconds(kPlaceAndBring);
        // Each screw left in the set (the first is always "screw") to a hole still free; on
        // its way it drops into the first free one it meets.
        for (int screw = 0; screw < 3 && !room->screwAreas.empty(); ++screw) {
            carry(where(kPop + "screwSet/screw"), room->screwAreas.back()->position().xy());
            seconds(kGlide);
        }
        seconds(kBring);
    }

    // ---- the plate game ----
    void openPlates() {
        room->popUps.miniGameReady = true;
        tap(where("basket"));
    }

    static inline const std::string kPop = "repairPopUp/";
    // How long each stage plays, with a frame to spare.
    static constexpr double kBring = 2.05;  // the screwdriver waits 1 s and glides in 1 s
    static constexpr double kSwap = 3.7;    // hinge drop, the screwdriver in and out, new hinge
    static constexpr double kGlide = 1.05;
    static constexpr double kPlaceAndBring = 2.1;  // the hinge glides in, then the screws

    KitchenScript* room = nullptr;

private:
    float angle_ = 0, radius_ = 1;
};

}  // namespace tn::test
