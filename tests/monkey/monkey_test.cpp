// The monkey over every scene of the game: a few thousand random events each, the scene's
// rules checked after every frame; and the rules themselves caught failing on a broken scene.
#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "rooms/core/room_controller.h"

namespace tn {

// A broken pick for the rules to catch: a press puts the thing on the drag layer for good.
class StickyPick : public Behaviour {
    TN_BEHAVIOUR_CLASS(StickyPick)
public:
    void update() override {
        if (Engine::current().system<Input>().pointerDown())
            object().get<SpriteRenderer>()->setSortingLayer("Drag_Layer");
    }
};
void StickyPick::describe(ClassBuilder<StickyPick>& /*c*/) {}
TN_REGISTER_BEHAVIOUR(StickyPick);

// A broken step beside a room's controller: it adds a task at every press (`rule: tasks`), or
// from the first press on keeps touches blocked for good (`rule: stop`).
class UnrulyStep : public Behaviour {
    TN_BEHAVIOUR_CLASS(UnrulyStep)
public:
    std::string rule;
    bool pressed = false;

    void update() override {
        RoomController* room = object().get<RoomController>();
        const bool press = Engine::current().system<Input>().pointerDown();
        pressed = pressed || press;
        if (rule == "tasks" && press) room->tasks.emplace_back("again");
        if (rule == "stop" && pressed) room->stop = true;
    }
};
void UnrulyStep::describe(ClassBuilder<UnrulyStep>& c) {
    c.field("rule", &UnrulyStep::rule);
}
TN_REGISTER_BEHAVIOUR(UnrulyStep);

}  // namespace tn

namespace tn::monkey {
namespace {

constexpr long kEvents = 1500;  // per seed

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

class EveryScene : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { Log::setEcho(false); }
    static void TearDownTestSuite() { Log::setEcho(true); }
};

TEST_P(EveryScene, RandomFingersKeysAndFramesKeepEveryRule) {
    for (uint64_t seed : {1, 2}) {
        Monkey monkey(GetParam(), seed, {TN_CONTENT_DIR});
        RunResult r = monkey.run(kEvents);
        for (const Fault& f : r.faults)
            ADD_FAILURE() << f.scene << " seed " << f.seed << " event " << f.event << ": "
                          << f.what;
        EXPECT_EQ(r.events, kEvents) << "seed " << seed;
        EXPECT_GT(r.frames, kEvents) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Monkey, EveryScene, testing::ValuesIn(gameScenes()), testName);

TEST(MonkeyRules, AThingLeftOnTheDragLayerIsReportedAndAHintDrawnThereIsNot) {
    Monkey monkey("Sticky Pick", 1, {TN_TEST_DIR "/monkey/fixtures", TN_CONTENT_DIR});
    RunResult r = monkey.run(200);
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_GT(r.faults[0].event, 0);
    EXPECT_NE(r.faults[0].what.find("\"thing\" left on Drag_Layer"), std::string::npos)
        << r.faults[0].what;
}

TEST(MonkeyRules, ARoomThatGrowsItsTasksOrNeverFreesTouchesIsReported) {
    const struct {
        const char* scene;
        const char* fault;
    } kCases[] = {
        {"Growing Tasks", "tasks grew from 2 to 3"},
        {"Stuck Stop", "stop stuck for 8.0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scene);
        Monkey monkey(c.scene, 1, {TN_TEST_DIR "/monkey/fixtures", TN_CONTENT_DIR});
        RunResult r = monkey.run(400);
        ASSERT_EQ(r.faults.size(), 1u);
        EXPECT_NE(r.faults[0].what.find(c.fault), std::string::npos) << r.faults[0].what;
    }
}

TEST(MonkeyRules, AnUnknownSceneIsReported) {
    Monkey monkey("No Such Scene", 1, {TN_CONTENT_DIR});
    RunResult r = monkey.run(10);
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_NE(r.faults[0].what.find("cannot start"), std::string::npos) << r.faults[0].what;
}

TEST(MonkeyRules, TheSameSeedPlaysTheSameRun) {
    auto play = [](uint64_t seed) {
        Monkey monkey("1. MainMenu Scene", seed, {TN_CONTENT_DIR});
        RunResult r = monkey.run(300);
        return std::make_pair(r.frames, r.scenesSeen);
    };
    EXPECT_EQ(play(7), play(7));
    EXPECT_NE(play(7).first, play(8).first);
}

}  // namespace
}  // namespace tn::monkey
