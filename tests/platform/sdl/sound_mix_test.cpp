/*
 * Runs mixVoices over hand-made clips and checks both the samples it writes and the state it
 * leaves in the voices. Each call moves a voice on through its clip, so the next call carries on
 * from there; a voice that ends without looping is freed by setting its clip to null.
 */
#include "platform/sdl/sound_mix.h"

#include <gtest/gtest.h>

#include <vector>

namespace tn {
namespace {

using Samples = std::vector<int16_t>;

TEST(MixVoices, SumsTheVoicesAtTheirVolumesHeldToSixteenBits) {
    const Samples rising{100, 200, 300, 400}, loud{30000, 30000, -30000, -30000};
    struct Case {
        const char* what;
        std::vector<Voice> voices;
        Samples expected;             // the next six samples
        std::vector<bool> freeAfter;  // each voice, after them
    };
    // The sum is clamped, not wrapped: 30000 + 30000 gives 32767. After four samples the one-shot
    // has ended and the loop alone gives 30000. A looping voice at volume 0 still stays in use.
    const Case cases[] = {
        {"one voice, then silence once it ends",
         {{&rising, 0, false, Voice::kFullVolume}},
         {100, 200, 300, 400, 0, 0},
         {true}},
        {"at half volume, from its middle",
         {{&rising, 2, false, 64}},
         {150, 200, 0, 0, 0, 0},
         {true}},
        {"a loop goes round",
         {{&rising, 3, true, Voice::kFullVolume}},
         {400, 100, 200, 300, 400, 100},
         {false}},
        {"two voices sum, held to 16 bits",
         {{&loud, 0, false, Voice::kFullVolume}, {&loud, 0, true, Voice::kFullVolume}},
         {32767, 32767, -32768, -32768, 30000, 30000},
         {true, false}},
        {"a free voice and a silent one add nothing",
         {{}, {&rising, 0, true, 0}},
         {0, 0, 0, 0, 0, 0},
         {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Voice> voices = c.voices;
        // Filled with a stray value to prove that the mix replaces what the buffer held.
        Samples out(6, 12345);
        mixVoices(voices, out);
        EXPECT_EQ(out, c.expected);
        for (size_t i = 0; i < voices.size(); ++i)
            EXPECT_EQ(voices[i].clip == nullptr, c.freeAfter[i]) << "voice " << i;
    }
}

TEST(MixVoices, ABufferLongerThanAClipAndThanABlockGoesOnWhereTheLastLeftOff) {
    Samples ramp(700);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i);
    std::vector<Voice> voices{{&ramp, 0, true, Voice::kFullVolume}};
    Samples first(1000), second(500);
    mixVoices(voices, first);
    // The first 1000 samples are one round of 700 and 300 more, so this call starts at sample 300
    // and wraps after 400.
    mixVoices(voices, second);
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], int16_t(i % 700)) << i;
    for (size_t i = 0; i < second.size(); ++i) ASSERT_EQ(second[i], int16_t((1000 + i) % 700)) << i;
}

}  // namespace
}  // namespace tn
