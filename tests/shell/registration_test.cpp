// Scene files reach the shell's behaviours by name: the fields a file sets by name arrive in the
// behaviour, and the methods it binds by name do their work.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/scene_loader.h"
#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "shell/animation_script.h"
#include "shell/go_to_scene_script.h"
#include "shell/screen_fader.h"
#include "shell/sound_manager.h"
#include "shell/stain_sound.h"
#include "tests/engine/services/log_capture.h"
#include "tests/shell/sound_fixture.h"

namespace tn::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The fixture scene, loaded and started.
class ShellScene {
public:
    // A constructor cannot use the ASSERT macros, so a scene that fails to load throws its error
    // text. The one frame starts the behaviours, and reading the sounds afterwards drops whatever
    // the start made, leaving a test only its own.
    ShellScene() {
        std::string error;
        auto scene = SceneLoader(TN_TEST_DIR "/e2e/fixtures")
                         .loadFile(TN_TEST_DIR "/shell/fixtures/Shell Names.yaml", error);
        if (!scene) throw std::runtime_error(error);
        engine.setScene(std::move(scene));
        engine.frame(kFrame);
        heard(engine);
    }
    // Throws with the path when the object or the behaviour is missing, so the test ends there and
    // not on a null pointer.
    template <class B>
    B& behaviour(const char* path) {
        Object* o = engine.find(path);
        B* b = o ? o->get<B>() : nullptr;
        if (!b) throw std::runtime_error(std::string("no behaviour on ") + path);
        return *b;
    }
    // The class name is left empty, so the method is looked up by its own name alone. The frame
    // afterwards advances the game by 1/60 s, which timing checks must count in.
    void call(const char* path, const char* method, int arg = 0) {
        ASSERT_TRUE(invokeMethod(*engine.find(path), "", method, arg)) << method;
        engine.frame(kFrame);
    }

    // Declared before the engine, so it is built first and destroyed last, and is in place while
    // the scene loads.
    LogCapture log;
    Engine engine;
};

TEST(ShellNames, TheSoundServicePlaysWhatItsFieldsName) {
    ShellScene s;
    auto& sound = s.behaviour<SoundManager>("SoundManager");
    EXPECT_EQ(sound.buttonClick->name, "tap");
    s.call("SoundManager", "PlayCheer");
    sound.playLoop(sound.buttonClick);
    s.engine.frame(kFrame);
    s.call("SoundManager", "StopLoop");
    // The sounds are read once at the end, so their order is checked as well.
    EXPECT_EQ(heard(s.engine),
              (std::vector<std::string>{"effect cheer", "loop tap", "stopLoop tap"}));
}

TEST(ShellNames, TheFaderStartsFromItsFieldsAndTurnsBySceneLoaded) {
    ShellScene s;
    auto& fader = s.behaviour<ScreenFader>("Fader");
    EXPECT_EQ(fader.depth, -5);
    // The file's 0.25 has already grown by the constructor's single frame: 0.25 + 2/60 is about
    // 0.283.
    EXPECT_NEAR(fader.opacity, 0.25f + 2 * kFrame, 1e-4)
        << "one frame at FadingSpeed 2 towards opaque";
    // The fade was heading towards opaque until now, so the -1 has to come from the argument.
    s.call("Fader", "sceneLoaded", -1);
    EXPECT_EQ(fader.fadingDirection, -1);
}

TEST(ShellNames, AStainSoundTakesItsClipsAndItsStartedMark) {
    ShellScene s;
    auto& stain = s.behaviour<playSound>("puddle");
    // Three different clips, so two fields swapped by name would be noticed.
    EXPECT_EQ(stain.mopping->name, "mopping");
    EXPECT_EQ(stain.brushing->name, "tap");
    EXPECT_EQ(stain.sponging->name, "cheer");
    EXPECT_TRUE(stain.doOnce);
}

TEST(ShellNames, TheCelebrationsBurstTheirOwnListAndCheerByName) {
    struct Case {
        const char* method;
        const char* bursting;
        const char* resting;
        std::vector<std::string> sounds;
    };
    const Case kCases[] = {
        {"playSound", "party/first", "party/second", {"effect tap"}},
        {"playSound1", "party/second", "party/first", {"effect tap"}},
        {"cheerSound", nullptr, nullptr, {"effect cheer"}},
    };
    for (const Case& c : kCases) {
        // A new scene for each case keeps one celebration's burst and pending cheer out of the
        // next.
        ShellScene s;
        // Only one frame passes, far short of the cheer's half second, so the celebrations are
        // heard as the tap alone.
        s.call("party", c.method);
        EXPECT_EQ(heard(s.engine), c.sounds) << c.method;
        if (!c.bursting) continue;
        EXPECT_TRUE(s.engine.find(c.bursting)->get<ParticleSystem>()->isPlaying()) << c.method;
        // The other list must stay at rest, which catches two lists bound the wrong way round.
        EXPECT_FALSE(s.engine.find(c.resting)->get<ParticleSystem>()->isPlaying()) << c.method;
    }
}

TEST(ShellNames, TheCharacterTurnsByItsAnimationEvents) {
    ShellScene s;
    Object& kid = *s.engine.find("kid");
    s.call("kid", "changeDirectionToRight");
    // The half turn starts from the facing in the scene file, so 180 also shows that the kid began
    // at 0.
    EXPECT_NEAR(kid.eulerAngles().y, 180, 1e-3);
    s.call("kid", "changeDirectionToLeft");
    EXPECT_NEAR(kid.eulerAngles().y, 0, 1e-3);
}

}  // namespace
}  // namespace tn::test
