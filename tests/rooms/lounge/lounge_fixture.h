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
#include "rooms/lounge/hurdle_run.h"
#include "rooms/lounge/lounge_script.h"
#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"
#include "tests/support/object_at.h"
#include "tests/support/room_play.h"

namespace tn::test {

class LoungePopUps : public RoomPlay {
public:
    LoungePopUps() { visitAgain(); }

    // Enters the lounge (again): a new scene in the same run, so the game state stays.
    void visitAgain() {
        std::string error;
        auto scene =
            SceneLoader(TN_TEST_DIR "/rooms/core/fixtures")
                .loadFile(TN_TEST_DIR "/rooms/lounge/fixtures/scenes/Lounge Pop-Ups.yaml", error);
        EXPECT_EQ(error, "");
        engine.setScene(std::move(scene));
        room = engine.find("Main Camera")->get<LoungeScript>();
        rest();
        heard(engine);
    }

    HurdleRun& hurdles() { return engine.system<HurdleRun>(); }

    LoungeScript* room = nullptr;
};

}  // namespace tn::test
