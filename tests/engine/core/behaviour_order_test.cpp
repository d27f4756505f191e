/*
 * Pins down the order in which an engine runs the hooks of behaviours and systems, and when
 * creation, hiding, destruction and scene changes take effect. Recorder and MarkSystem write a
 * line to one shared journal at each hook; a test clears it, runs frames of a chosen length and
 * compares the lines. The description of Recorder by field and method names lives here as well,
 * and lookups of that class by name rest on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "recorder.h"

namespace tn::test {

void Recorder::describe(ClassBuilder<Recorder>& c) {
    // Only what is named here can be reached by name. `tally` is a struct given through fields(),
    // so its members become fields of Recorder itself rather than one nested field.
    c.field("label", &Recorder::label)
        .field("counter", &Recorder::counter)
        .field("other", &Recorder::other)
        .field("others", &Recorder::others)
        .field("point", &Recorder::point)
        .fields(&Recorder::tally, "hits")
        .method("bump", &Recorder::bump)
        .method("add", &Recorder::add);
}
TN_REGISTER_BEHAVIOUR(Recorder);

namespace {

// About 0.0167 s, less than the 0.02 of a fixed step, so the first such frame of a new engine runs
// no fixed step and its journal stays free of them.
constexpr double kFrame = 1.0 / 60;

// Writes into the same journal as Recorder, so one comparison shows where the systems' turns fall
// among those of the behaviours.
struct MarkSystem : System {
    void fixedStep() override { journal().push_back("sys:fixed"); }
    void afterRoutines() override { journal().push_back("sys:tweens"); }
    void endFrame() override { journal().push_back("sys:end"); }
};

class BehaviourOrder : public ::testing::Test {
protected:
    // The journal outlives a test while the engine is new for each, so lines from the test before
    // must be dropped here.
    void SetUp() override { journal().clear(); }
    Engine engine;
};

TEST_F(BehaviourOrder, FirstFrameRunsHooksInFrameOrder) {
    engine.system<MarkSystem>();
    auto& o = engine.createObject("a");
    o.add<Recorder>().label = "a";
    // Added to a running scene: awake and enable at once (before the label was set).
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake", "r:enable"}));
    journal().clear();
    engine.frame(0.02);  // exactly one fixed step
    // The fixed step comes before start in a frame, and a behaviour that has not started gets no
    // fixed call: hence `sys:fixed` without `a:fixed` here, and both in the next frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"sys:fixed", "a:start", "a:update", "sys:tweens",
                                                   "a:late", "sys:end"}));
    journal().clear();
    engine.frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:fixed", "sys:fixed", "a:update", "sys:tweens",
                                                   "a:late", "sys:end"}));
}

// An update may read what a neighbour set up in its start, whichever comes first in the scene.
TEST_F(BehaviourOrder, EveryStartOfAFrameComesBeforeItsUpdates) {
    for (const char* label : {"a", "b"}) engine.createObject(label).add<Recorder>().label = label;
    journal().clear();
    engine.frame(kFrame);
    std::vector<std::string> hooks;
    for (auto& e : journal())
        if (e.ends_with(":start") || e.ends_with(":update")) hooks.push_back(e);
    EXPECT_EQ(hooks, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(BehaviourOrder, UpdatesFollowSceneOrderDepthFirst) {
    auto& root = engine.createObject("root");
    auto& second = engine.createObject("second");
    auto& child = engine.createObject("child", &root);
    // Behaviours are added in the order second, child, root, and the objects were made in the
    // order root, second, child. The expected order matches neither, so only a walk of the tree
    // can give it.
    second.add<Recorder>().label = "second";
    child.add<Recorder>().label = "child";
    root.add<Recorder>().label = "root";
    journal().clear();
    engine.frame(kFrame);
    std::vector<std::string> updates;
    for (auto& e : journal())
        if (e.ends_with(":update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"root:update", "child:update", "second:update"}));
}

TEST_F(BehaviourOrder, ActivationDrivesAwakeEnableDisable) {
    auto& parent = engine.createObject("p");
    parent.setActive(false);
    auto& child = engine.createObject("c", &parent);
    // Under a hidden parent the awake waits, so the label is already set when it runs and the
    // journal shows `c:awake`, not `r:awake`.
    child.add<Recorder>().label = "c";
    EXPECT_TRUE(journal().empty()) << "a hidden object does not wake";
    engine.frame(kFrame);
    EXPECT_TRUE(journal().empty()) << "nor update";

    parent.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:awake", "c:enable"}));
    journal().clear();
    // This call writes the single `c:disable`. Hiding and showing the parent afterwards adds
    // nothing, because the behaviour is already off.
    child.get<Recorder>()->setEnabled(false);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:disable"}))
        << "a disabled behaviour stays quiet";
    journal().clear();
    child.get<Recorder>()->setEnabled(true);
    engine.frame(kFrame);
    // Awake is not repeated when the behaviour is enabled again, but start is still due: it waits
    // for the first frame in which the behaviour is enabled.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:enable", "c:start", "c:update", "c:late"}));
}

TEST_F(BehaviourOrder, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& a = engine.createObject("a");
    auto& kid = engine.createObject("kid", &a);
    kid.add<Recorder>().label = "kid";
    // A Ref turns false once its object is gone, so it can be asked after the destroy, when the
    // plain references `a` and `kid` must no longer be used.
    Ref<Object> ra(&a), rkid(&kid);
    engine.destroy(a);
    EXPECT_TRUE(ra) << "still there until the frame ends";
    journal().clear();
    engine.frame(kFrame);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rkid);
    EXPECT_EQ(engine.find("a"), nullptr);
    // An object marked for destruction still lives its whole frame, even its first start; disable
    // and destroy follow after late.
    EXPECT_EQ(journal(), (std::vector<std::string>{"kid:start", "kid:update", "kid:late",
                                                   "kid:disable", "kid:destroy"}));
}

TEST_F(BehaviourOrder, DelayedAndImmediateDestroy) {
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    Ref<Object> ra(&a), rb(&b);
    engine.destroy(a, 0.5);
    engine.destroyImmediate(b);
    EXPECT_FALSE(rb);
    // Half a second is 30 frames of 1/60: after 29 only 0.483 s have passed and the object must
    // still be there.
    for (int i = 0; i < 29; ++i) engine.frame(kFrame);
    EXPECT_TRUE(ra);
    engine.frame(kFrame);
    EXPECT_FALSE(ra) << "gone once half a second of game time has passed";
}

TEST_F(BehaviourOrder, SceneChangeKeepsOnlyKeptAliveObjects) {
    // The factory reports failure by a null scene and a filled `error`, which reaches onLoadError.
    // It sets the label before the scene runs, so awake is written as `fresh:awake`.
    engine.setSceneFactory(
        [](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
            if (name == "missing") {
                error = "no such scene";
                return nullptr;
            }
            auto s = std::make_unique<Scene>(name);
            s->create("fresh").add<Recorder>().label = "fresh";
            return s;
        });
    auto& music = engine.createObject("BGMusic");
    auto& old = engine.createObject("old");
    engine.keepAlive(music);
    Ref<Object> rmusic(&music), rold(&old);
    std::string loaded;
    engine.onSceneLoaded = [&](const std::string& n) { loaded = n; };

    engine.loadScene("next");
    EXPECT_EQ(engine.activeSceneName(), "") << "the load completes at the end of the frame";
    journal().clear();
    engine.frame(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "next");
    EXPECT_EQ(loaded, "next");
    EXPECT_FALSE(rold);
    EXPECT_TRUE(rmusic);
    EXPECT_NE(engine.find("fresh"), nullptr);
    EXPECT_EQ(engine.find("BGMusic"), &music);
    // The swap comes after the updates of the frame, so the new scene wakes at once but its start
    // and update wait for the next frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"fresh:awake", "fresh:enable"}));

    std::string error;
    engine.onLoadError = [&](const std::string& e) { error = e; };
    engine.loadScene("missing");
    engine.frame(kFrame);
    EXPECT_EQ(error, "no such scene");
    EXPECT_EQ(engine.activeSceneName(), "next") << "a failed load leaves the scene as it was";
}

TEST_F(BehaviourOrder, FixedStepsPerFrameAreBoundedAtAnyTimeScale) {
    engine.system<MarkSystem>();
    // `steps` is what a frame of 0.1 s should run: at scale 1 it is 0.1 / 0.02 = 5, at scale 10 it
    // is 1 / 0.02 = 50. Larger scales meet the bound of 100, without which the loop would not end.
    struct Case {
        double timeScale;
        size_t steps;
    };
    // 1e300 and infinity: a sum that no step of 0.02 changes any more.
    for (Case c : {Case{1, 5}, Case{10, 50}, Case{1e300, 100}, Case{HUGE_VAL, 100}}) {
        SCOPED_TRACE(c.timeScale);
        engine.time.timeScale = c.timeScale;
        journal().clear();
        engine.frame(0.1);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "sys:fixed"), long(c.steps));
    }
    engine.time.timeScale = 1;
    journal().clear();
    // One step's worth of time must give one step: whatever the bounded frames could not use is
    // thrown away, not saved up for later.
    engine.frame(0.02);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "sys:fixed"), 1)
        << "nothing left over from the dropped time";
}

}  // namespace
}  // namespace tn::test
