// A behaviour reaches the engine that runs its scene, and a callback made with ifAlive does
// nothing once its behaviour is gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "recorder.h"

namespace tn::test {
namespace {

TEST(BehaviourEngine, IsTheEngineOfItsSceneWhicheverIsCurrent) {
    Engine first;
    Recorder& onFirst = first.createObject("a").add<Recorder>();
    Object& kept = first.createObject("kept");
    first.keepAlive(kept);
    Recorder& keptAlive = kept.add<Recorder>();

    Engine second;  // now the current one
    Recorder& onSecond = second.createObject("c").add<Recorder>();
    EXPECT_EQ(&onFirst.engine(), &first);
    EXPECT_EQ(&keptAlive.engine(), &first);
    EXPECT_EQ(&onSecond.engine(), &second);

    first.setScene(std::make_unique<Scene>("next"));
    Recorder& onNext = first.createObject("b").add<Recorder>();
    EXPECT_EQ(&onNext.engine(), &first);
    EXPECT_EQ(&keptAlive.engine(), &first);
}

TEST(IfAlive, CallsWhileTheOwnerLivesAndNeverAfter) {
    Engine engine;
    Object& object = engine.createObject("r");
    Recorder& recorder = object.add<Recorder>();
    std::function<void()> bump = ifAlive(&recorder, &Recorder::bump);
    std::function<void()> addFive = ifAlive(&recorder, &Recorder::add, 5);
    bump();
    addFive();
    EXPECT_EQ(recorder.counter, 6);

    engine.destroyImmediate(object);
    bump();  // the recorder is gone: nothing is called, nothing is touched
    addFive();
}

}  // namespace
}  // namespace tn::test
