#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace tn {
namespace {

AudioClip clip(const char* name) {
    return {name, std::string(TN_CONTENT_DIR) + "/sfx/" + name + ".wav", 0};
}

// SDL's dummy driver mixes without a device, so channels can be counted here.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlAudio::open();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, ABurstOfOneShotsIsNotCut) {
    for (int i = 0; i < 20; ++i) audio->playOneShot(1, clip("drop"), 1);
    EXPECT_EQ(audio->playingChannels(), 20);
}

TEST_F(SdlAudioTest, EachSourceKeepsItsOwnMainChannel) {
    audio->play(1, clip("brushing_loop"), true, 0.5f);
    audio->play(2, clip("brushing_loop"), true, 1);
    audio->play(1, clip("brushing_loop"), true, 1);  // replaces source 1's sound
    EXPECT_EQ(audio->playingChannels(), 2);
    for (int i = 0; i < SdlAudio::kOneShotChannels; ++i) audio->playOneShot(3, clip("drop"), 1);
    EXPECT_EQ(audio->playingChannels(), 2 + SdlAudio::kOneShotChannels);  // loops were not taken
    audio->stop(2);
    EXPECT_EQ(audio->playingChannels(), 1 + SdlAudio::kOneShotChannels);
}

TEST_F(SdlAudioTest, ASceneStartLetsGoOfTheClipsNotSounding) {
    audio->play(1, clip("brushing_loop"), true, 1);  // goes on across the scenes
    audio->playOneShot(2, clip("drop"), 1);
    audio->play(3, clip("cheer_1"), false, 1);
    audio->stop(3);
    audio->playOneShot(2, clip("no_such_clip"), 1);  // said once, and known from then on
    EXPECT_EQ(audio->clipsKept(), 4u);
    audio->sceneStarted();
    EXPECT_EQ(audio->clipsKept(), 3u) << "the one stopped goes";
    EXPECT_EQ(audio->playingChannels(), 2) << "what sounds is not cut";
    audio->stop(1);
    for (int i = 0; i < 200 && audio->playingChannels() > 0; ++i) SDL_Delay(10);  // its end
    audio->sceneStarted();
    EXPECT_EQ(audio->clipsKept(), 1u);
    audio->playOneShot(2, clip("drop"), 1);  // decoded again
    EXPECT_EQ(audio->playingChannels(), 1);
}

TEST(SdlAudioDevice, NoDeviceRunsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int lines = 0;
    int id = Log::addListener([&](const std::string& l) { lines += l.rfind("audio:", 0) == 0; });
    EXPECT_EQ(SdlAudio::open(), nullptr);
    Log::removeListener(id);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tn
