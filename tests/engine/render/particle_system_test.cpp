/*
 * Checks the life of particles from emission to the draw list: bursts, steady rate, looping,
 * stopping, motion and repeatable randomness. Tests fill in the settings after adding the
 * component, call play() or let the first frame do it, then step the engine in frames of 0.01
 * seconds and count or inspect particles. A burst is there as soon as play() returns, while the
 * steady rate needs time to pass.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "tests/engine/render/test_layers.h"

namespace tn {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() { test::useTestLayers(); }
    // Takes the settings by value, so a test can change its copy and make a second emitter without
    // touching the first.
    ParticleSystem& emitter(ParticleSettings s) {
        auto& ps = engine.createObject("sparks").add<ParticleSystem>();
        ps.settings = s;
        return ps;
    }
    static ParticleSettings burst(int count) {
        ParticleSettings s;
        s.burstCount = count;
        // Off, so that the first frame does not add a burst to the one a test starts with play().
        s.playOnAwake = false;
        s.lifetime = 0.5f;
        s.duration = 0.2f;
        s.sprite = std::make_shared<Sprite>(Sprite{"spark", "", {0.5f, 0.5f}, {0.5f, 0.5f}});
        return s;
    }
    void run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number loses none: run(0.3) makes 30 frames.
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) engine.frame(0.01);
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
    auto& ps = emitter(burst(12));
    EXPECT_FALSE(ps.isPlaying());
    ps.play();
    EXPECT_EQ(ps.particleCount(), 12u);
    EXPECT_TRUE(ps.isPlaying());
    // Past the 0.2 s cycle but within the 0.5 s lifetime: emission is over, yet the system still
    // counts as playing while particles live. The next run brings the age to 0.55 s, and all are
    // gone.
    run(0.3);
    EXPECT_EQ(ps.particleCount(), 12u);
    EXPECT_FALSE(ps.isEmitting());  // the cycle is over, no loop
    run(0.25);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, ASceneChangeWhileParticlesFlyLeavesNothingToDraw) {
    engine.system<RenderSystem>();
    // The factory makes an empty scene, so anything drawn after the change could only come from
    // the old one.
    engine.setSceneFactory(
        [](const std::string& name, std::string&) { return std::make_unique<Scene>(name); });
    emitter(burst(12)).play();
    engine.frame(0.01);
    ASSERT_FALSE(engine.system<RenderSystem>().lastDrawList().world.empty());
    engine.loadScene("next");
    engine.frame(0.01);  // the old scene goes at the end of this frame, before it is drawn
    EXPECT_TRUE(engine.system<RenderSystem>().lastDrawList().world.empty());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndClearRemovesThem) {
    ParticleSettings s = burst(5);
    s.rate = 100;
    s.loop = true;
    auto& ps = emitter(s);
    ps.play();
    run(0.1);
    size_t running = ps.particleCount();
    // The burst of 5 plus 100 per second for 0.1 s makes about 15; the bound leaves room for one
    // emission falling just past the last step.
    EXPECT_GE(running, 14u);
    ps.stop();
    // The oldest particle is now 0.3 s old, so none has died and the count shows that nothing new
    // came. After 0.35 s more even the youngest has passed its 0.5 s.
    run(0.2);
    EXPECT_EQ(ps.particleCount(), running);
    EXPECT_TRUE(ps.isPlaying());
    run(0.35);
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.play();
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, RateAndLoopEmitSteadily) {
    ParticleSettings s = burst(0);
    s.rate = 50;
    // Far longer than the run, so the counts below are all that was ever emitted.
    s.lifetime = 10;
    s.duration = 0.5f;
    s.loop = false;
    auto& once = emitter(s);
    s.loop = true;
    s.burstCount = 2;
    auto& looping = emitter(s);
    once.play();
    looping.play();
    run(0.9);
    // 50 per second for the single 0.5 s cycle; the other 0.4 s add nothing.
    EXPECT_EQ(once.particleCount(), 25u);
    // 50 per second over the whole 0.9 s is 45, with bursts of 2 at the start and at 0.5 s.
    EXPECT_EQ(looping.particleCount(), 2u + 45u + 2u);  // a burst starts each cycle
}

TEST_F(ParticleSystemTest, EmitsWhereTheObjectIsNow) {
    ParticleSettings s = burst(4);
    // Without speed a particle stays where it was emitted, so its position tells where the object
    // was at that play().
    s.speedMin = s.speedMax = 0;
    auto& ps = emitter(s);
    ps.object().setPosition({3, -2, 0});
    ps.play();
    ps.object().setPosition({-1, 1, 0});
    ps.play();
    // The second play() keeps the first burst and adds its own behind it: indices 0 to 3 are old,
    // 4 to 7 new.
    ASSERT_EQ(ps.particleCount(), 8u);
    EXPECT_EQ(ps.particles()[0].position, (Vec2{3, -2}));  // emitted particles stay put
    EXPECT_EQ(ps.particles()[7].position, (Vec2{-1, 1}));
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedDirectionAndGravity) {
    ParticleSettings s = burst(1);
    s.speedMin = s.speedMax = 2;
    s.direction = 0;
    s.spread = 0;
    s.gravity = 10;
    s.startSize = 1;
    s.endSize = 0;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 0, 0, 0};
    auto& ps = emitter(s);
    ps.play();
    run(0.25);
    const Particle& p = ps.particles().at(0);
    EXPECT_NEAR(p.position.x, 0.5f, 1e-3);
    // Gravity pulls down: half of 10 times 0.25 squared is about 0.31. The bound is loose because
    // the exact fall depends on how the steps are summed.
    EXPECT_LT(p.position.y, -0.2f);
    // 0.25 s is half the lifetime, so size and alpha, both going from 1 to 0, stand at one half.
    EXPECT_NEAR(p.size, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnOnTheirLayer) {
    ParticleSettings s = burst(3);
    s.sortingLayer = "PopUp_Layer";
    s.startSize = s.endSize = 2;
    emitter(s).play();
    engine.frame(0.01);
    const auto& world = engine.system<RenderSystem>().lastDrawList().world;
    ASSERT_EQ(world.size(), 3u);
    EXPECT_EQ(world[0].layer, 2);
    // The sprite's 0.5 by 0.5 times the particle size 2. Start and end size are equal, so the age
    // at the draw does not matter.
    EXPECT_EQ(world[0].size, (Vec2{1, 1}));
    EXPECT_EQ(world[0].sprite->name, "spark");
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndHidingClearsIt) {
    ParticleSettings s = burst(6);
    s.playOnAwake = true;
    auto& ps = emitter(s);
    EXPECT_EQ(ps.particleCount(), 0u);  // settings are filled in after adding
    engine.frame(0.01);
    EXPECT_EQ(ps.particleCount(), 6u);
    ps.object().setActive(false);
    // No frame runs in between: hiding must clear the particles at once.
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSeedTest, SameSeedSameParticles) {
    auto positions = [](uint64_t seed) {
        Engine engine;
        // Seeded before play(), as the burst is emitted there and takes its random values then.
        engine.random.seed(seed);
        auto& ps = engine.createObject("p").add<ParticleSystem>();
        ps.settings.burstCount = 5;
        ps.settings.speedMin = 1;
        ps.settings.speedMax = 3;
        ps.play();
        engine.frame(0.05);
        std::vector<Vec2> out;
        for (auto& p : ps.particles()) out.push_back(p.position);
        return out;
    };
    // An exact comparison is fine here: both runs take the same steps from the same seed, each in
    // its own engine.
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

}  // namespace
}  // namespace tn
