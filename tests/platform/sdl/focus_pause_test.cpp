/*
 * Pauses and resumes a bare clock, with and without a sound backend, and checks that repeated
 * calls change nothing.
 */
#include "platform/sdl/focus_pause.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/support/counting_audio.h"

namespace tn {
namespace {

TEST(FocusPause, StopsTimeAndSoundAndRestoresBoth) {
    Time time;
    // Not the default 1, so a resume that merely set 1 would fail; a second pause saving the scale
    // again would bring back 0.
    time.timeScale = 0.5;
    CountingAudio audio;
    FocusPause pause;
    pause.pause(time, &audio);
    pause.pause(time, &audio);  // focus lost and background both arrive
    EXPECT_EQ(time.timeScale, 0);
    EXPECT_TRUE(time.inBackground);  // play time stops counting
    EXPECT_EQ(audio.pauses, 1);
    pause.resume(time, &audio);
    pause.resume(time, &audio);
    EXPECT_EQ(time.timeScale, 0.5);
    EXPECT_FALSE(time.inBackground);
    EXPECT_EQ(audio.resumes, 1);
}

TEST(FocusPause, WorksWithoutSound) {
    Time time;
    FocusPause pause;
    pause.pause(time, nullptr);
    EXPECT_TRUE(pause.paused());
    pause.resume(time, nullptr);
    // The scale a new Time starts with.
    EXPECT_EQ(time.timeScale, 1);
}

}  // namespace
}  // namespace tn
