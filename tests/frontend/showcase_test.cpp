/*
 * Steps the shipped showcase scene on a bare engine at a fixed 60 frames a second and watches it
 * from outside. One test follows the sponge and the stain through several rounds and counts their
 * turning points; the other presses the sparkle button and looks for its sound and particles.
 * SetUp() must have loaded the scene before find() or script() can reach its objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "frontend/showcase_script.h"
#include "tests/engine/services/log_capture.h"
#include "tests/support/object_at.h"

namespace tn {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;

constexpr double kFrame = 1.0 / 60;

float distance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The showcase scene as it ships, loaded from the content folder.
class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto scene = SceneLoader(TN_CONTENT_DIR).load("Showcase", error);
        ASSERT_NE(scene, nullptr) << error;
        engine.setScene(std::move(scene));
    }

    Object& find(const char* path) { return test::objectAt(engine, path); }
    ShowcaseScript& script() { return *find("Showcase").get<ShowcaseScript>(); }

    // Declared before the engine, so it is built first and destroyed last.
    test::LogCapture log;
    Engine engine;
};

TEST_F(ShowcaseTest, SpongeScrubsTheStainAwayAndComesBackRoundAfterRound) {
    Object& sponge = *script().sponge;
    SpriteRenderer& stain = *script().stain;
    const Vec3 home = sponge.position();  // where the scene puts it
    const Vec3 spot = stain.object().position() + Vec3{0, script().scrubLift, 0};

    int returns = 0, stainsGone = 0, stainsBack = 0;
    int stillFrames = 0;  // in a row while away; one is the handover between two steps
    bool away = false, faded = false;
    float nearest = distance(home, spot);
    // A round is 3.6 s: the stain is gone at 2 s and back at 3.6 s, the sponge home at 2.8 s.
    for (int frame = 0; frame < 570; ++frame) {
        Vec3 before = sponge.position();
        engine.frame(kFrame);
        nearest = std::min(nearest, distance(sponge.position(), spot));
        float fromHome = distance(sponge.position(), home);
        // Being away starts beyond 1 unit and ends within 0.001, so small movements near home
        // cannot count as several returns.
        if (fromHome > 1) away = true;
        if (away && fromHome < 1e-3f) {
            ++returns;
            away = false;
        }
        // The count stays zero at home, so the rest between rounds passes; away from home, a
        // second still frame in a row makes 2 and fails.
        stillFrames = away && distance(sponge.position(), before) == 0 ? stillFrames + 1 : 0;
        ASSERT_LE(stillFrames, 1) << "frame " << frame;
        float alpha = stain.color().a;
        if (!faded && alpha < 0.01f) {
            ++stainsGone;
            faded = true;
        } else if (faded && alpha > 0.99f) {
            ++stainsBack;
            faded = false;
        }
    }
    EXPECT_LT(nearest, script().strokeWidth + 1e-3f);
    // 570 frames are 9.5 s: the sponge is home at 2.8 and 6.4 s, and its next return at 10 s falls
    // outside; the stain goes at 2, 5.6 and 9.2 s and is back at 3.6 and 7.2 s.
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(stainsGone, 3);  // the third one at 9.2 s, not back yet
    EXPECT_EQ(stainsBack, 2);
}

TEST_F(ShowcaseTest, SparkleButtonTapsAndBurstsTheSparkles) {
    ParticleSystem& sparkles = *script().sparkles;
    engine.frame(kFrame);
    auto& audio = engine.system<AudioSystem>();
    // Sounds and particles of the first frame are dropped here, so that what is found below comes
    // from after the click.
    audio.takeEvents();
    sparkles.clear();

    find("UI/sparkleButton").get<Button>()->invokeClick();
    engine.frame(kFrame);

    EXPECT_THAT(audio.takeEvents(),
                Contains(AllOf(Field(&AudioEvent::kind, "effect"), Field(&AudioEvent::clip, "tap"),
                               Field(&AudioEvent::source, "SoundManager"))));
    EXPECT_GE(sparkles.particleCount(), static_cast<size_t>(sparkles.settings.burstCount));
}

}  // namespace
}  // namespace tn
