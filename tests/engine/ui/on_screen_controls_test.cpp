/*
 * Plays a joystick and a jump button with simulated fingers and checks what the input system then
 * reports. Each call of finger() places one finger and runs one frame, so a test is a sequence of
 * frames in which the controls feed the "Horizontal" axis and the "Jump" button. JumpCounter sits
 * on the camera and samples the button once per update.
 */
#include "engine/ui/on_screen_controls.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace tn {

// Counts the frames in which the behaviours see "Jump" pressed.
class JumpCounter : public Behaviour {
    TN_BEHAVIOUR_CLASS(JumpCounter)
public:
    int jumps = 0;
    void update() override {
        if (engine().system<Input>().buttonDown("Jump")) ++jumps;
    }
};
inline void JumpCounter::describe(ClassBuilder<JumpCounter>&) {}

namespace {

// A stick on the left (radius 100) with its knob, a jump button on the right.
class OnScreenControls : public UiFixture {
protected:
    // Members are initialised in declaration order, and makeStick() and the knob both use
    // stickObject, so it has to stay ahead of them.
    Object& stickObject = element("stick", {-400, -250}, {240, 240});
    Joystick& stick = makeStick();
    Object& knob = element("knob", {0, 0}, {100, 100}, &stickObject);
    Object& jumpObject = element("jump", {400, -250}, {200, 200});
    VirtualButton& jump = jumpObject.add<VirtualButton>();
    JumpCounter& counter = camera.add<JumpCounter>();

    // One frame with `finger` at a canvas point from the canvas centre.
    void finger(int id, Phase phase, Vec2 at) {
        // Tests count from the canvas centre, but the conversion takes points counted from the
        // corner, hence the shift by half the size.
        input.setFinger(id, phase, canvasToScreen(at + kCanvasSize * 0.5f));
        engine.frame(1.0 / 60);
    }
    float axis() const { return input.axis("Horizontal"); }
    Vec2 knobAt() const { return knob.get<UiRect>()->anchoredPosition(); }

private:
    Joystick& makeStick() {
        auto& j = stickObject.add<Joystick>();
        j.radius = 100;
        return j;
    }
};

TEST_F(OnScreenControls, TheStickGivesTheAxisWithinItsRingAndLetsGoOnRelease) {
    struct Case {
        const char* name;
        Vec2 to;  // from the stick's centre
        float axis;
        Vec2 knob;
    };
    // The axis is the horizontal offset over the radius of 100, after the offset is cut to the
    // ring: 50 gives 0.5, and 300 is cut to 100 and gives 1. (-60, -80) is exactly 100 long, so it
    // stays whole. An offset of 10 would be 0.1 but reads as 0, though the knob still follows the
    // finger.
    const Case cases[] = {
        {"half right", {50, 0}, 0.5f, {50, 0}},
        {"past the ring: full, the knob on the ring", {300, 0}, 1.0f, {100, 0}},
        {"left and down", {-60, -80}, -0.6f, {-60, -80}},
        {"in the dead zone", {10, 40}, 0.0f, {10, 40}},
    };
    const Vec2 centre{-400, -250};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finger(0, Phase::Down, centre);
        finger(0, Phase::Move, centre + c.to);
        EXPECT_NEAR(axis(), c.axis, 1e-4);
        EXPECT_NEAR(knobAt().x, c.knob.x, 1e-3);
        EXPECT_NEAR(knobAt().y, c.knob.y, 1e-3);
        // The release also resets the stick for the next case, which reuses the same objects.
        finger(0, Phase::Up, centre + c.to);
        EXPECT_EQ(axis(), 0.0f);
        EXPECT_EQ(knobAt(), (Vec2{0, 0}));
    }
}

TEST_F(OnScreenControls, MoveAndJumpWithTwoFingersAtOnce) {
    finger(0, Phase::Down, {-400, -250});
    finger(0, Phase::Move, {-300, -250});
    EXPECT_EQ(counter.jumps, 0);
    // The second finger presses the button in the frame it goes down, once.
    finger(1, Phase::Down, {400, -250});
    EXPECT_EQ(counter.jumps, 1);
    EXPECT_EQ(axis(), 1.0f);
    finger(1, Phase::Move, {400, -250});
    EXPECT_EQ(counter.jumps, 1);
    // The stick's finger sliding over the button does not press it.
    finger(0, Phase::Move, {400, -250});
    EXPECT_EQ(counter.jumps, 1);
    EXPECT_EQ(axis(), 1.0f);
    finger(1, Phase::Up, {400, -250});
    finger(0, Phase::Up, {400, -250});
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(OnScreenControls, AGatedOrHiddenControlDoesNothingAndLetsGo) {
    auto& stickButton = stickObject.add<Button>();
    auto& jumpButton = jumpObject.add<Button>();
    stickButton.setInteractable(false);
    jumpButton.setInteractable(false);
    finger(0, Phase::Down, {-400, -250});
    finger(0, Phase::Move, {-300, -250});
    finger(1, Phase::Down, {400, -250});
    EXPECT_EQ(axis(), 0.0f);
    EXPECT_EQ(counter.jumps, 0);
    finger(1, Phase::Up, {400, -250});
    finger(0, Phase::Up, {-300, -250});

    stickButton.setInteractable(true);
    finger(0, Phase::Down, {-400, -250});
    finger(0, Phase::Move, {-300, -250});
    ASSERT_EQ(axis(), 1.0f);
    stickButton.setInteractable(false);
    // The finger stays where it was; this frame lets the stick notice that its button is off.
    finger(0, Phase::Move, {-300, -250});
    EXPECT_EQ(axis(), 0.0f);
    finger(0, Phase::Up, {-300, -250});

    stickButton.setInteractable(true);
    finger(0, Phase::Down, {-400, -250});
    finger(0, Phase::Move, {-500, -250});
    ASSERT_EQ(axis(), -1.0f);
    // No frame runs before the check, so the axis has to drop during the deactivation itself.
    stickObject.setActive(false);  // the pop-up closes under the thumb
    EXPECT_EQ(axis(), 0.0f);
}

}  // namespace
}  // namespace tn
