/*
 * Stops and restores the clock and the sound, with paused_ making a repeated call do nothing.
 */
#include "platform/sdl/focus_pause.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/time.h"

namespace tn {

void FocusPause::pause(Time& time, AudioBackend* audio) {
    if (paused_) return;  // focus lost and background both arrive
    paused_ = true;
    time.inBackground = true;
    // Read before it is zeroed; a second pass would save 0 and leave the game frozen.
    timeScale_ = time.timeScale;
    time.timeScale = 0;
    if (audio) audio->pauseAll();
}

void FocusPause::resume(Time& time, AudioBackend* audio) {
    if (!paused_) return;
    paused_ = false;
    time.inBackground = false;
    time.timeScale = timeScale_;
    if (audio) audio->resumeAll();
}

}  // namespace tn
