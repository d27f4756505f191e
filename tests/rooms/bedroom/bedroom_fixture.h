#pragma once
// The bedroom's pop-ups (fixtures/scenes/Bedroom Pop-Ups.yaml) loaded into an engine, with a
// finger to press, drag and lift at world points, and what was heard (room_play.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "rooms/bedroom/bedroom_script.h"
#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"
#include "tests/support/object_at.h"
#include "tests/support/room_play.h"

namespace tn::test {

class BedroomPopUps : public RoomPlay {
public:
    BedroomPopUps() {
        std::string error;
        auto scene =
            SceneLoader(TN_TEST_DIR "/rooms/core/fixtures")
                .loadFile(TN_TEST_DIR "/rooms/bedroom/fixtures/scenes/Bedroom Pop-Ups.yaml", error);
        EXPECT_EQ(error, "");
        engine.setScene(std::move(scene));
        room = at("Main Camera").get<BedroomScript>();
        if (!room) throw std::runtime_error("no BedroomScript on the main camera");
        rest();
        heard(engine);
    }

    // ---- the repair, step by step: each leaves the pop-up waiting for the next touch ----
    void openRepair() {
        room->activateRepairIndicator();
        tap(where("unit"));
    }
    void toNewFan() {
        openRepair();
        for (const char* part : {"repairPopUp/lid", "repairPopUp/net"}) {
            tap(where(part));
            seconds(kPartOff);
        }
        tap(where("repairPopUp/brokenFan"));
        seconds(kFansSwapped);
    }
    void toNetBack() {
        toNewFan();
        carry(where("repairPopUp/newFan"), where("repairPopUp/fanArea"));
        seconds(kPartBack);
    }
    void toWires() {
        toNetBack();
        carry(where("repairPopUp/net"), where("repairPopUp/fanNetArea"));
        seconds(kPartIn);
        tap(where("repairPopUp/wireObject"));
    }
    void toLidBack() {
        toWires();
        carry(where("repairPopUp/wirePopUp/wire#1"), {0.5f, -1.5f});
        carry(where("repairPopUp/wirePopUp/wire"), {3, 1.5f});
        seconds(kWiresClose);
    }

    // How long each step plays, with a frame to spare.
    static constexpr double kPartOff = 2.05;      // a part taken off
    static constexpr double kFansSwapped = 3.05;  // the broken fan out, the new one in
    static constexpr double kPartBack = 2.05;     // a part put in, and the next one brought
    static constexpr double kPartIn = 1.05;       // a part put in
    static constexpr double kWiresClose = 2.05;   // the wire pop-up closes, the lid comes back

    BedroomScript* room = nullptr;
};

}  // namespace tn::test
