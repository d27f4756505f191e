#include "shell/animation_script.h"

#include <gtest/gtest.h>

#include "engine/core/binding.h"
#include "engine/core/engine.h"

namespace tn {
namespace {

// The content calls the turns by name from animation events.
void call(Object& character, const char* method) {
    ASSERT_TRUE(invokeMethod(character, "AnimationScript", method)) << method;
}

void expectRotation(const Object& o, Quat expected) {
    EXPECT_LT(Quat::angle(o.rotation(), expected), 0.01f)
        << "euler " << o.eulerAngles().x << " " << o.eulerAngles().y << " " << o.eulerAngles().z;
}

class AnimationScriptTest : public ::testing::Test {
protected:
    Engine engine;
    Object& character = engine.createObject("character");
    AnimationScript& script = character.add<AnimationScript>();
};

TEST_F(AnimationScriptTest, RightTurnsHalfWayFromTheCurrentFacing) {
    character.setEulerAngles({0, 30, 0});
    call(character, "changeDirectionToRight");
    expectRotation(character, Quat::euler({0, 210, 0}));
    call(character, "changeDirectionToRight");
    expectRotation(character, Quat::euler({0, 30, 0}));
}

TEST_F(AnimationScriptTest, RightTurnsAboutTheCharactersOwnVerticalAxis) {
    // Leaning to one side, the turn keeps the lean and mirrors the character about its own
    // upright axis: its local right points the other way along its own tilted x axis.
    Quat lean = Quat::euler({0, 0, 30});
    character.setRotation(lean);
    call(character, "changeDirectionToRight");
    Vec3 right = character.rotation().rotate({1, 0, 0});
    Vec3 expected = lean.rotate({-1, 0, 0});
    EXPECT_NEAR(Vec3::distance(right, expected), 0, 1e-4);
    Vec3 up = character.rotation().rotate({0, 1, 0});
    EXPECT_NEAR(Vec3::distance(up, lean.rotate({0, 1, 0})), 0, 1e-4);
}

TEST_F(AnimationScriptTest, LeftClearsAnyRotation) {
    character.setEulerAngles({10, 20, 30});
    call(character, "changeDirectionToRight");
    call(character, "changeDirectionToLeft");
    expectRotation(character, Quat::identity());
    call(character, "changeDirectionToLeft");
    expectRotation(character, Quat::identity());
}

}  // namespace
}  // namespace tn
