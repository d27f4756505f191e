// The scene files name these classes, their designer fields and their bindable methods.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/registry.h"

namespace tn {
namespace {

std::vector<std::string> fieldNames(const ClassInfo& info) {
    std::vector<std::string> out;
    for (const auto& f : info.fields) out.push_back(f.name);
    return out;
}

std::vector<std::string> methodNames(const ClassInfo& info) {
    std::vector<std::string> out;
    for (const auto& m : info.methods) out.push_back(m.name);
    return out;
}

TEST(ShellRegistration, ClassesExposeTheirFieldsAndMethodsByName) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    };
    const Case kCases[] = {
        {"SoundManager",
         {"effectSource", "loopSource", "buttonClick", "arrayOfCheerUps"},
         {"StopLoop", "PlayCheer"}},
        {"ScreenFader",
         {"FadingTexture", "FadingSpeed", "a", "Depth", "FadingDirection"},
         {"sceneLoaded"}},
        {"playSound", {"mopping", "brushing", "sponging", "doOnce"}, {}},
        {"GoToSceneScript",
         {"audioClipList", "cheerUpSounds", "effectPS", "effectPS1"},
         {"playSound", "playSound1", "cheerSound"}},
        {"AnimationScript", {}, {"changeDirectionToLeft", "changeDirectionToRight"}},
    };
    for (const Case& c : kCases) {
        const ClassInfo* info = Registry::get().find(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(fieldNames(*info), c.fields) << c.name;
        EXPECT_EQ(methodNames(*info), c.methods) << c.name;
    }
}

}  // namespace
}  // namespace tn
