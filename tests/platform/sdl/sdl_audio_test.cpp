/*
 * Plays clips through SdlAudio without a sound card, and checks how many channels sound, which
 * decoded clips are kept and what samples come out. SDL picks its driver from the environment when
 * audio is opened, so each test sets the variables before SdlAudio::open and unsets them
 * afterwards to leave later tests alone.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace tn {
namespace {

// The file need not exist: a made-up name gives a clip that fails to load, which one test relies
// on.
AudioClip clip(const char* name) {
    return {name, std::string(TN_CONTENT_DIR) + "/sfx/" + name + ".wav", 0};
}

// SDL's dummy driver mixes without a device, so channels can be counted here.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlAudio::open();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use audio without
        // checking it.
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, ABurstOfOneShotsIsNotCut) {
    for (int i = 0; i < 20; ++i) audio->playOneShot(1, clip("drop"), 1);
    EXPECT_EQ(audio->playingChannels(), 20);
}

// The first argument is the source. Its main channel holds one sound at a time, while one-shots
// take channels from a separate set, which is filled here to its last place.
TEST_F(SdlAudioTest, EachSourceKeepsItsOwnMainChannel) {
    audio->play(1, clip("brushing_loop"), true, 0.5f);
    audio->play(2, clip("brushing_loop"), true, 1);
    audio->play(1, clip("brushing_loop"), true, 1);  // replaces source 1's sound
    EXPECT_EQ(audio->playingChannels(), 2);
    for (int i = 0; i < SdlAudio::kOneShotChannels; ++i) audio->playOneShot(3, clip("drop"), 1);
    EXPECT_EQ(audio->playingChannels(), 2 + SdlAudio::kOneShotChannels);  // loops were not taken
    // Only source 2's loop ends; the one-shots and source 1 go on.
    audio->stop(2);
    EXPECT_EQ(audio->playingChannels(), 1 + SdlAudio::kOneShotChannels);
}

TEST_F(SdlAudioTest, ASceneStartLetsGoOfTheClipsNotSounding) {
    audio->play(1, clip("brushing_loop"), true, 1);  // goes on across the scenes
    audio->playOneShot(2, clip("drop"), 1);
    audio->play(3, clip("cheer_1"), false, 1);
    audio->stop(3);
    audio->playOneShot(2, clip("no_such_clip"), 1);  // said once, and known from then on
    // The loop, the drop, the stopped cheer and the missing clip: a failed load is remembered too
    // and counts as one.
    EXPECT_EQ(audio->clipsKept(), 4u);
    audio->sceneStarted();
    EXPECT_EQ(audio->clipsKept(), 3u) << "the one stopped goes";
    EXPECT_EQ(audio->playingChannels(), 2) << "what sounds is not cut";
    // The loop would not end by itself, so it is stopped before waiting for the one-shot. The wait
    // gives up after 200 * 10 ms, two seconds.
    audio->stop(1);
    for (int i = 0; i < 200 && audio->playingChannels() > 0; ++i) SDL_Delay(10);  // its end
    audio->sceneStarted();
    // What remains is the entry of the clip that could not be loaded.
    EXPECT_EQ(audio->clipsKept(), 1u);
    audio->playOneShot(2, clip("drop"), 1);  // decoded again
    EXPECT_EQ(audio->playingChannels(), 1);
}

TEST_F(SdlAudioTest, OfTheClipsNotSoundingOnlyTheLastPlayedAreKept) {
    audio->play(1, clip("game_over_loop"), true, 1);  // more than the idle clips may hold
    audio->stop(1);
    audio->playOneShot(2, clip("drop"), 1);
    EXPECT_EQ(audio->clipsKept(), 1u) << "the large idle one went before the next was decoded";
    // Once the drop has ended it is idle, which is what the next count needs.
    for (int i = 0; i < 200 && audio->playingChannels() > 0; ++i) SDL_Delay(10);
    audio->play(3, clip("cheer_1"), false, 1);
    EXPECT_EQ(audio->clipsKept(), 2u) << "a small idle one stays";
    // This takes source 3's main channel from the cheer, which is now the idle one and is kept as
    // well.
    audio->play(3, clip("drop"), false, 1);  // kept: not decoded again
    EXPECT_EQ(audio->clipsKept(), 2u);
}

// SDL's disk driver writes what the device would play to a file: a clip comes out sample for
// sample, at the volume asked.
TEST(SdlAudioDevice, AClipComesOutAsItIsInItsFile) {
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::string out =
        testing::TempDir() + "/tn_sound_out-" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // Without a delay the driver writes as fast as it is fed, not at playing speed.
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        // Lives only in this block, so it is destroyed before the file is read.
        auto audio = SdlAudio::open();
        ASSERT_NE(audio, nullptr);
        audio->playOneShot(1, clip("drop"), 0.5f);
        for (int i = 0; i < 200 && audio->playingChannels() > 0; ++i) SDL_Delay(10);
    }
    for (const char* v : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
        unsetenv(v);
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(
        SDL_LoadWAV((std::string(TN_CONTENT_DIR) + "/sfx/drop.wav").c_str(), &wav, &data, &length),
        nullptr);
    // The length is in bytes and the samples are taken as 16 bits wide.
    std::vector<int16_t> want(length / 2);
    std::memcpy(want.data(), data, length);
    SDL_FreeWAV(data);
    ASSERT_EQ(wav.channels, 1);
    // SDL's full volume is 128, so 0.5 is 64. The product is an int and cannot overflow, and the
    // division rounds towards zero: -3 becomes -1.
    for (int16_t& w : want) w = int16_t(w * 64 / 128);  // at half volume
    std::vector<int16_t> played;
    std::ifstream raw(out, std::ios::binary);
    for (int16_t s; raw.read(reinterpret_cast<char*>(&s), 2);) played.push_back(s);
    auto sounding = [](int16_t s) { return s != 0; };
    // The device may write silence before the clip starts, and the clip may begin with zeros of
    // its own, so both are lined up at their first sample that is not zero.
    auto from = std::find_if(played.begin(), played.end(), sounding);
    auto wanted = std::find_if(want.begin(), want.end(), sounding);
    // This also keeps std::equal within played, as it is given no end for its second range.
    // Silence after the clip may make played longer.
    ASSERT_GE(played.end() - from, want.end() - wanted) << "the whole clip came out";
    EXPECT_TRUE(std::equal(wanted, want.end(), from));
}

TEST(SdlAudioDevice, NoDeviceRunsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int lines = 0;
    // rfind with position 0 matches only at the start of the line, so this counts the lines that
    // begin with "audio:".
    int id = Log::addListener([&](const std::string& l) { lines += l.rfind("audio:", 0) == 0; });
    EXPECT_EQ(SdlAudio::open(), nullptr);
    Log::removeListener(id);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tn
