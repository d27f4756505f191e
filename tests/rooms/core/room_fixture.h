#pragma once
// The fixture room (fixtures/scenes/Fixture Room.yaml) loaded into an engine, with a finger to
// press, drag and lift at world points, and the debug log kept (room_play.h).
#include <gtest/gtest.h>

#include <string>

#include "engine/content/scene_loader.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "rooms/bedroom/bedroom_script.h"
#include "tests/support/room_play.h"

namespace tn::test {

constexpr double kFrame = RoomPlay::kFrame;

class FixtureRoom : public RoomPlay {
public:
    FixtureRoom() {
        std::string error;
        auto scene = SceneLoader(TN_TEST_DIR "/rooms/core/fixtures").load("Fixture Room", error);
        EXPECT_EQ(error, "");
        engine.setScene(std::move(scene));
        room = engine.find("Main Camera")->get<BedroomScript>();
    }

    // Presses at `from` and drags to `to` in one move.
    void drag(Vec2 from, Vec2 to) {
        down(from);
        move(to);
    }
    // Keeps the finger moving to and fro around `p` for `n` frames, never resting.
    void scrub(Vec2 p, int n) {
        for (int i = 0; i < n; ++i) move({p.x + (++scrubs_ % 2 ? 0.05f : -0.05f), p.y});
    }

    float opacity(const char* path) { return at(path).get<SpriteRenderer>()->color().a; }
    void setOpacity(const char* path, float a) {
        auto* sprite = at(path).get<SpriteRenderer>();
        Color c = sprite->color();
        c.a = a;
        sprite->setColor(c);
    }

    BedroomScript* room = nullptr;

private:
    int scrubs_ = 0;
};

}  // namespace tn::test
