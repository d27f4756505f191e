#include "platform/sdl/focus_pause.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/core/time.h"

namespace tn {
namespace {

struct CountingAudio : AudioBackend {
    void playOneShot(uint64_t, const AudioClip&, float) override {}
    void play(uint64_t, const AudioClip&, bool, float) override {}
    void stop(uint64_t) override {}
    void setVolume(uint64_t, float) override {}
    void pauseAll() override { ++pauses; }
    void resumeAll() override { ++resumes; }
    int pauses = 0, resumes = 0;
};

TEST(FocusPause, StopsTimeAndSoundAndRestoresBoth) {
    Time time;
    time.timeScale = 0.5;
    CountingAudio audio;
    FocusPause pause;
    pause.pause(time, &audio);
    pause.pause(time, &audio);  // focus lost and background both arrive
    EXPECT_EQ(time.timeScale, 0);
    EXPECT_EQ(audio.pauses, 1);
    pause.resume(time, &audio);
    pause.resume(time, &audio);
    EXPECT_EQ(time.timeScale, 0.5);
    EXPECT_EQ(audio.resumes, 1);
}

TEST(FocusPause, WorksWithoutSound) {
    Time time;
    FocusPause pause;
    pause.pause(time, nullptr);
    EXPECT_TRUE(pause.paused());
    pause.resume(time, nullptr);
    EXPECT_EQ(time.timeScale, 1);
}

}  // namespace
}  // namespace tn
