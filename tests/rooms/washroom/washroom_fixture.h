#pragma once
// The washroom's own scene loaded into an engine, with a finger to press, drag and lift at world
// points, what was heard (room_play.h), and shortcuts into each pop-up.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rooms/washroom/washroom_script.h"
#include "tests/support/object_at.h"
#include "tests/support/room_play.h"

namespace tn::test {

class Washroom : public RoomPlay {
public:
    Washroom() {
        std::string error;
        auto scene = SceneLoader(TN_CONTENT_DIR).load("6. Washroom Scene", error);
        EXPECT_EQ(error, "");
        engine.setScene(std::move(scene));
        room = at("Main Camera").get<WashroomScript>();
        if (!room) throw std::runtime_error("no WashroomScript on the main camera");
        rest();
        heard(engine);
    }

    std::string text(const std::string& path) { return at(path).get<Text>()->text(); }

    // ---- the repair, step by step ----
    static constexpr const char* kPop = "RepairPopUp/";
    void openRepair() {
        room->activateRepairIndicator();
        tap(where("Repair/geyser"));
    }
    void shutTheWater() {
        openRepair();
        for (const char* valve : {"RepairPopUp/valve#0", "RepairPopUp/valve#1"}) {
            tap(where(valve));
            seconds(1.05);
        }
        seconds(1.05);  // the broken joint wakes
    }
    void toTransmitterWires() {
        shutTheWater();
        tap(where("RepairPopUp/brokenJoint"));
        seconds(3.05);
        carry(where("RepairPopUp/new joint"), where("RepairPopUp/newJointArea"));
        seconds(1.05);
        carry(where("RepairPopUp/wire"), where("RepairPopUp/wireJoint"));
        seconds(1.05);
    }
    // Lifts a transmitter wire straight up onto its socket.
    void plugIn(const char* colour) {
        const std::string wire = std::string(kPop) + "transWire" + colour;
        const Vec2 from = where(wire);
        carry(from, from + Vec2{0, 0.6f});
    }

    // ---- the platformer ----
    static constexpr const char* kGame = "MiniGamePopUp/";
    void openGame() {
        room->popUps.miniGameReady = true;
        tap(where("MiniGame/gameBox"));
        seconds(5.05);
        settle();
    }
    RigidBody2D& body() { return *at("MiniGamePopUp/germ").get<RigidBody2D>(); }
    // Puts the germ at a point, still.
    void putGerm(Vec2 p) {
        at("MiniGamePopUp/germ").setPosition({p.x, p.y, 0});
        body().setVelocity({0, 0});
    }
    void settle() { seconds(0.5); }
    // Walks the germ into the thing at `path`, wherever it strolls.
    void touch(const std::string& path) {
        putGerm(where(path));
        rest();
    }
    // Stands the germ on the floor, away from everything, until the hit has played out.
    void loseAHeart(const char* obstacle = "MiniGamePopUp/cactus#0") {
        touch(obstacle);
        seconds(2.55);
        settle();
    }
    bool interactable(const std::string& path) { return at(path).get<Button>()->interactable(); }

    WashroomScript* room = nullptr;
};

}  // namespace tn::test
