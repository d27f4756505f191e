/*
 * Feeds hand-made SDL events to SdlInput and reads the outcome from the Input it writes to. Events
 * are handled between endFrame and beginFrame, and beginFrame latches them for the frame that the
 * checks then see. Positions arrive in window coordinates, with y down, and come out in view
 * points from the bottom left, so setView has to be called before any pointer event.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace tn {
namespace {

// A which of 0 stands for a real mouse here; SDL_TOUCH_MOUSEID marks the mouse events that SDL
// makes up from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse's pixels, x and y are fractions of the window: (0.5, 0.25) in 1600 x 800 is the
// pixel (800, 200).
SDL_Event touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is filled in and the key symbol stays 0, so the tests hold only while keys are
// told apart by scancode.
SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

// A 1600 x 800 window: the view is pillarboxed at x 200 .. 1400.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { sdl.setView(letterbox(1600, 800), 1600, 800); }

    // Ends the last frame, feeds the events and latches them for the next one.
    void frame(const std::vector<SDL_Event>& events) {
        input.endFrame();
        for (const auto& e : events) sdl.handle(e);
        input.beginFrame();
    }

    // Must stay above sdl, which is built with a reference to it.
    Input input;
    SdlInput sdl{input};
};

struct PressCase {
    const char* what;
    std::vector<SDL_Event> events;
    int touches;
    Vec2 position;  // of the primary pointer, in view points from the bottom left
};

// SDL can report one touch twice, as a finger and as a mouse press. The made-up press must add
// nothing, whether it comes with its finger or alone.
TEST_F(SdlInputTest, EveryPressCountsOnceWhereverItComesFrom) {
    // Window pixel (800, 200) loses the 200 pixels of the left bar and is measured from the
    // bottom: (800 - 200, 800 - 200) = (600, 600). With two fingers, the first one down is the
    // primary pointer.
    const PressCase cases[] = {
        {"mouse", {mouseButton(SDL_MOUSEBUTTONDOWN, 800, 200)}, 1, {600, 600}},
        {"touch with its synthetic mouse press",
         {touch(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 800, 200, SDL_TOUCH_MOUSEID)},
         1,
         {600, 600}},
        {"two fingers",
         {touch(SDL_FINGERDOWN, 7, 0.5f, 0.25f), touch(SDL_FINGERDOWN, 9, 0.25f, 0.5f)},
         2,
         {600, 600}},
        {"synthetic mouse alone",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 800, 200, SDL_TOUCH_MOUSEID)},
         0,
         {}},
        {"right button",
         {[] {
             // Built in place from a left press, so that only the button differs from the first
             // case.
             SDL_Event e = mouseButton(SDL_MOUSEBUTTONDOWN, 800, 200);
             e.button.button = SDL_BUTTON_RIGHT;
             return e;
         }()},
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is released in these cases, so a shared state would carry presses into the next
        // one.
        Input in;  // a new input state per case
        SdlInput s(in);
        s.setView(letterbox(1600, 800), 1600, 800);
        for (const auto& e : c.events) s.handle(e);
        in.beginFrame();
        EXPECT_EQ(in.touchCount(), c.touches);
        EXPECT_EQ(in.pointerDown(), c.touches > 0);
        if (c.touches > 0) {
            EXPECT_FLOAT_EQ(in.pointerPosition().x, c.position.x);
            EXPECT_FLOAT_EQ(in.pointerPosition().y, c.position.y);
        }
    }
}

TEST_F(SdlInputTest, MouseDragMovesAndReleasesFingerZero) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 300, 700)});
    // Pixel (500, 600) becomes (500 - 200, 800 - 600) = (300, 200).
    frame({mouseMotion(500, 600)});
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 300);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 200);
    frame({mouseButton(SDL_MOUSEBUTTONUP, 500, 600)});
    EXPECT_TRUE(input.pointerUp());
    // In the frame of its release the finger is still listed; it is gone in the next one.
    EXPECT_EQ(input.touch(0).finger, 0);
    frame({mouseMotion(700, 600)});  // hovering is no finger
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, TouchReleaseEndsOnlyThatFinger) {
    frame({touch(SDL_FINGERDOWN, 7, 0.5f, 0.5f), touch(SDL_FINGERDOWN, 9, 0.75f, 0.5f)});
    // The made-up mouse release that comes with the finger's own must not end finger 9 as well.
    frame({touch(SDL_FINGERUP, 7, 0.5f, 0.5f),
           mouseButton(SDL_MOUSEBUTTONUP, 800, 400, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(input.pointerUp());
    frame({touch(SDL_FINGERMOTION, 9, 0.8f, 0.5f)});
    ASSERT_EQ(input.touchCount(), 1);
    // 0.8 * 1600 = 1280 window pixels, less the left bar of 200, is 1080.
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 0.8f * 1600 - 200);
    // The role of primary pointer does not pass on to the finger that is left.
    EXPECT_FALSE(input.pointerHeld());  // the primary pointer was finger 7
}

TEST_F(SdlInputTest, KeysDriveBackAxisAndJump) {
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)});
    EXPECT_TRUE(input.backKeyDown());
    // The arrow stays down over the next frames, because a key counts as held until its own
    // release arrives.
    frame({key(SDL_KEYUP, SDL_SCANCODE_AC_BACK), key(SDL_KEYDOWN, SDL_SCANCODE_LEFT)});
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1);
    // D pulls to the right while the left arrow is still held, and -1 + 1 gives 0.
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_D)});
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);  // both held
    // Letting go of the arrow leaves D alone, so the axis goes to 1.
    frame({key(SDL_KEYUP, SDL_SCANCODE_LEFT), key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)});
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
    EXPECT_TRUE(input.buttonDown("Jump"));
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(input.backKeyDown());
    // Space has not been released, but buttonDown is true only in the frame of the press.
    EXPECT_FALSE(input.buttonDown("Jump"));
}

// A quick tap of Escape lands between two frames: both events come in one batch. The frame after
// reads it pressed and held, as a key held for a while would be.
TEST_F(SdlInputTest, QuickBackTapBetweenFramesReadsPressedAndHeld) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        frame({key(SDL_KEYDOWN, code), key(SDL_KEYUP, code)});
        EXPECT_TRUE(input.backKeyDown()) << code;
        EXPECT_TRUE(input.backKeyHeld()) << code;
        // A frame without events: the release that came with the press takes effect here, one
        // frame late.
        frame({});
        EXPECT_FALSE(input.backKeyDown()) << code;
        EXPECT_FALSE(input.backKeyHeld()) << code;
    }
}

// These events come back as the return value of handle, for the caller to act on, and no frame is
// run.
TEST_F(SdlInputTest, WindowEventsBecomeRequests) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(sdl.handle(focus), SdlInput::Request::Quit);
    EXPECT_EQ(sdl.handle(key(SDL_KEYDOWN, SDL_SCANCODE_F11)), SdlInput::Request::ToggleFullscreen);
    // The release asks for nothing, so one press of F11 toggles once.
    EXPECT_EQ(sdl.handle(key(SDL_KEYUP, SDL_SCANCODE_F11)), SdlInput::Request::None);
}

}  // namespace
}  // namespace tn
