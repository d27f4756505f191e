#include <gtest/gtest.h>

#include "recorder.h"

namespace tn::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Steps through a sequence, noting the frame at which each step ran.
class Sequencer : public Behaviour {
    TN_BEHAVIOUR_CLASS(Sequencer)
public:
    std::vector<uint64_t> steps;
    Routine gameTime(double s) {
        steps.push_back(Engine::current().time.frameCount);
        co_await wait(s);
        steps.push_back(Engine::current().time.frameCount);
        co_await wait(s);
        steps.push_back(Engine::current().time.frameCount);
    }
    Routine realTime(double s) {
        co_await waitRealtime(s);
        steps.push_back(Engine::current().time.frameCount);
    }
    Routine stopsItself() {
        co_await nextFrame();
        stopAllRoutines();
        steps.push_back(1);  // runs: the stop takes hold at the next wait
        co_await nextFrame();
        steps.push_back(2);
    }
    // Notes each fire of `signal` it sees, `times` times.
    Routine awaits(RoutineSignal& signal, int times) {
        for (int i = 0; i < times; ++i) {
            co_await signal;
            steps.push_back(Engine::current().time.frameCount);
        }
    }
};
// The class macro declares describe, so it is defined here even with no members to list.
void Sequencer::describe(ClassBuilder<Sequencer>&) {}
TN_REGISTER_BEHAVIOUR(Sequencer);

class Routines : public ::testing::Test {
protected:
    // The engine is declared before seq and so is constructed first, which this initializer needs.
    Routines() : seq(engine.createObject("s").add<Sequencer>()) {}
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    Engine engine;
    Sequencer& seq;
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenResumeAfterTheirTime) {
    seq.startRoutine(seq.gameTime(0.5));
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{0}));
    // 29 frames fall just short of 0.5 s; the 30th ends the wait. The next wait counts from there,
    // giving 60.
    run(29);
    EXPECT_EQ(seq.steps.size(), 1u);
    run(1);
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{0, 30}));
    run(30);
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{0, 30, 60}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeOnesDoNot) {
    seq.startRoutine(seq.gameTime(0.0));
    seq.startRoutine(seq.realTime(0.5));
    engine.time.timeScale = 0;
    run(60);
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{0, 30})) << "only the real-time wait ended";
    engine.time.timeScale = 1;
    run(2);
    // Even a wait of zero seconds lasts until the next frame with moving game time: 60 frames
    // stood still, then the two waits end at 61 and 62.
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{0, 30, 61, 62}));
}

// The ways a routine's owner ends them.
const struct OwnerEnd {
    const char* what;
    std::function<void(Engine&, Sequencer&)> act;
} kOwnerEnds[] = {
    {"stopAll", [](Engine&, Sequencer& s) { s.stopAllRoutines(); }},
    {"hidden", [](Engine&, Sequencer& s) { s.object().setActive(false); }},
    {"destroyed", [](Engine& e, Sequencer& s) { e.destroy(s.object()); }},
};

TEST_F(Routines, EndWithTheirOwner) {
    for (const auto& c : kOwnerEnds) {
        Engine e;
        auto& s = e.createObject("s").add<Sequencer>();
        auto* steps = &s.steps;
        s.startRoutine(s.gameTime(0.1));
        c.act(e, s);
        for (int i = 0; i < 30; ++i) e.frame(kFrame);
        EXPECT_EQ(e.routineCount(), 0u) << c.what;
        if (std::string(c.what) != "destroyed") {
            EXPECT_EQ(steps->size(), 1u) << c.what;
        }
    }
}

TEST_F(Routines, StopFromInsideTakesHoldAtTheNextWait) {
    seq.startRoutine(seq.stopsItself());
    run(5);
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{1}));
}

TEST_F(Routines, HiddenOwnerCannotStartOne) {
    seq.object().setActive(false);
    EXPECT_EQ(seq.startRoutine(seq.gameTime(0.1)), 0u);
    // Calling gameTime merely creates the routine; its body runs from startRoutine on. A refused
    // start returns 0 and leaves steps empty.
    EXPECT_TRUE(seq.steps.empty());
}

TEST_F(Routines, ASignalResumesWhoWaitsAtItsFireAndOnlyThen) {
    RoutineSignal signal;
    signal.fire();  // nobody waits: nothing is kept for later
    seq.startRoutine(seq.awaits(signal, 2));
    run(3);
    EXPECT_TRUE(seq.steps.empty());
    signal.fire();
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{3})) << "resumed in the fire, not a frame later";
    signal.fire();  // it waits again at once: this fire is the next one
    EXPECT_EQ(seq.steps, (std::vector<uint64_t>{3, 3}));
    signal.fire();
    EXPECT_EQ(seq.steps.size(), 2u);
    EXPECT_EQ(engine.routineCount(), 0u);
}

// The routine and the signal may each go first: a fire reaches no ended routine, and a routine
// whose signal went waits until its owner ends (the sanitizers see no frame left behind).
TEST_F(Routines, ASignalAndItsWaitersMayEndInEitherOrder) {
    for (const auto& c : kOwnerEnds) {
        SCOPED_TRACE(c.what);
        Engine e;
        auto& s = e.createObject("s").add<Sequencer>();
        RoutineSignal signal;
        s.startRoutine(s.awaits(signal, 1));
        c.act(e, s);
        e.frame(kFrame);
        signal.fire();
        EXPECT_EQ(e.routineCount(), 0u);
    }
    {
        auto signal = std::make_unique<RoutineSignal>();
        seq.startRoutine(seq.awaits(*signal, 1));
        signal.reset();
        run(2);
        EXPECT_EQ(engine.routineCount(), 1u);
        engine.destroy(seq.object());
        run(1);
        EXPECT_EQ(engine.routineCount(), 0u);
    }
}

}  // namespace
}  // namespace tn::test
