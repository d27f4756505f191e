#pragma once

// The game stands still while the window is in the background: time scale 0 and the sound
// paused, and the clock marked as in the background; on return all is as it was.
namespace tn {

class AudioBackend;
struct Time;

class FocusPause {
public:
    void pause(Time& time, AudioBackend* audio);
    void resume(Time& time, AudioBackend* audio);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
    double timeScale_ = 1;
};

}  // namespace tn
