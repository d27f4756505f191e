#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"

// The input state of one frame: fingers (the mouse is finger 0), the device's back key and the
// virtual joystick axis and buttons of the on-screen controls.
//
// The platform (or the test driver) reports what happened since the last frame; the frame's
// beginFrame latches it, so every behaviour of the frame reads the same edges, and endFrame
// clears the edges again. A press and a release reported before one frame read as pressed once
// and released once in that frame; a back key pressed and let go between two frames reads as
// pressed and held in the next one.
namespace tn {

enum class Phase { Down, Move, Up };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int finger = 0;
    Vec2 position;  // screen pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

class Input : public System {
public:
    // Runs before every other system, so edges are current for them and for the behaviours.
    int order() const override { return -1000; }
    void beginFrame() override;
    void endFrame() override;

    // ---- platform / driver side: reported for the next frame ----
    void setFinger(int finger, Phase phase, Vec2 screenPos);
    void setBackKey(bool down);
    // Clamped to -1..1; stays until changed. Not a number reads as 0.
    void setAxis(std::string_view name, float value);
    // Down for the next frame only.
    void pressButton(std::string_view name);
    // Down in the frame running now, for the on-screen controls that read this frame's fingers.
    void pressButtonNow(std::string_view name);

    // ---- game side ----
    // The primary pointer: the finger that went down while no other was primary.
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    bool pointerHeld() const { return pointerHeld_; }
    Vec2 pointerPosition() const { return pointerPosition_; }

    // On: every finger counts. Off: while a finger is down, fingers that go down after it are
    // ignored for as long as they stay down.
    bool multiTouch() const { return multiTouch_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }
    // The fingers that count this frame, in the order they went down (ended ones included).
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // A default touch past the end.
    Touch touch(int index) const;

    bool backKeyDown() const { return backDown_; }
    bool backKeyHeld() const { return backHeld_; }

    float axis(std::string_view name) const;
    bool buttonDown(std::string_view name) const;

private:
    struct Report {
        int finger;
        Phase phase;
        Vec2 position;
    };
    void apply(const Report& r);
    Touch* findTouch(int finger);

    std::vector<Report> reports_;
    std::vector<Touch> touches_;
    std::set<int> ignored_;       // fingers down but not counted (multi-touch off)
    std::optional<int> primary_;  // the finger of the primary pointer
    bool multiTouch_ = true;
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    Vec2 pointerPosition_;

    bool backReported_ = false, backPressReported_ = false;
    bool backDown_ = false, backHeld_ = false;

    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> buttonsReported_, buttonsDown_;
};

}  // namespace tn
