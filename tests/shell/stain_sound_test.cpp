#include "shell/stain_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"

namespace tn {
namespace {

using test::heard;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A room with the sound service, stains and one tool moved by code, as the
// player drags it.
class Room {
public:
    Engine engine;
    SoundManager& sound = test::addSoundManager(engine);

    // A 1 x 1 stain at `x` whose trigger plays the cleaning loops.
    playSound& addStain(const std::string& tag, float x) {
        Object& o = engine.createObject(tag + " stain");
        o.tag = tag;
        o.setPosition({x, 0});
        o.add<BoxCollider2D>().setTrigger(true);
        auto& stain = o.add<playSound>();
        stain.mopping = test::makeClip("mopping");
        stain.brushing = test::makeClip("brushing");
        stain.sponging = test::makeClip("sponging");
        return stain;
    }

    // A 0.4 x 0.4 tool, far from every stain.
    Object& addTool(const std::string& name) {
        Object& o = engine.createObject(name);
        o.tag = "tool";
        o.setPosition({-10, 0});
        o.add<BoxCollider2D>().setSize({0.4f, 0.4f});
        o.add<RigidBody2D>().setBodyType(BodyType::Kinematic);
        return o;
    }

    // Moves the tool and lets a few physics steps see it there.
    void moveTo(Object& tool, float x) {
        tool.setPosition({x, 0});
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    }
};

TEST(StainSound, OnlyTheRightToolForTheStainStartsItsLoop) {
    struct Case {
        const char* tool;
        const char* stain;
        std::vector<std::string> loop;  // what the entry plays
        std::vector<std::string> log;   // what the entry logs
    };
    const Case kCases[] = {
        {"mopCollider", "water", {"loop mopping"}, {"tool"}},
        {"brushCollider", "web", {"loop brushing"}, {"tool", "web"}},
        {"sponge", "dirt", {"loop sponging"}, {"tool"}},
        {"brushCollider", "water", {}, {"tool"}},
        {"mopCollider", "dirt", {}, {"tool"}},
        {"sponge", "web", {}, {"tool"}},
        {"mop", "water", {}, {"tool"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.tool) + " on " + c.stain);
        Room room;
        playSound& stain = room.addStain(c.stain, 0);
        Object& tool = room.addTool(c.tool);
        heard(room.engine);

        test::LogCapture log;
        room.moveTo(tool, 0);
        EXPECT_THAT(heard(room.engine), ElementsAreArray(c.loop));
        EXPECT_THAT(log.lines, ElementsAreArray(c.log));
        EXPECT_EQ(stain.doOnce, !c.loop.empty());

        // Leaving stops the loop whatever the tool was.
        room.moveTo(tool, -10);
        auto left = heard(room.engine);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_THAT(left[0], ::testing::StartsWith("stopLoop"));
        EXPECT_FALSE(stain.doOnce);
        EXPECT_FALSE(room.sound.loopSource->isPlaying());
    }
}

TEST(StainSound, StayingOnTheStainKeepsTheLoopGoing) {
    Room room;
    room.addStain("water", 0);
    Object& mop = room.addTool("mopCollider");
    room.moveTo(mop, 0);
    heard(room.engine);
    room.moveTo(mop, 0.1f);
    room.moveTo(mop, -0.1f);
    EXPECT_THAT(heard(room.engine), IsEmpty());
    EXPECT_TRUE(room.sound.loopSource->isPlaying());
}

TEST(StainSound, TwoStainsAtOnceTheFirstExitStopsTheLoop) {
    Room room;
    playSound& first = room.addStain("water", 0);
    playSound& second = room.addStain("water", 1);
    Object& mop = room.addTool("mopCollider");
    heard(room.engine);

    room.moveTo(mop, 0);
    EXPECT_THAT(heard(room.engine), ElementsAre("loop mopping"));
    room.moveTo(mop, 0.5f);  // on both
    EXPECT_THAT(heard(room.engine), ElementsAre("loop mopping"));
    EXPECT_TRUE(first.doOnce && second.doOnce);

    room.moveTo(mop, 1);  // off the first, still on the second
    EXPECT_THAT(heard(room.engine), ElementsAre("stopLoop mopping"));
    EXPECT_FALSE(room.sound.loopSource->isPlaying());
    EXPECT_FALSE(first.doOnce);
    EXPECT_TRUE(second.doOnce);

    // Mopping on over the second stain does not bring the loop back.
    room.moveTo(mop, 1.2f);
    EXPECT_THAT(heard(room.engine), IsEmpty());
}

}  // namespace
}  // namespace tn
