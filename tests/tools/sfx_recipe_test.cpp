/*
 * Pins down the recipe text format: what a parsed recipe holds, which mistakes are refused with
 * which message, and which notes exist at which pitch. Parsing goes through parseRecipe, which
 * takes the clip's name separately from its text and throws std::runtime_error on a mistake. Note
 * names are also tried directly through noteHz.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/sfx/recipe.h"

namespace tn::sfx {
namespace {

// The sample text also carries a whole-line comment, a trailing comment and indented lines, none
// of which may disturb the values.
TEST(SfxRecipe, ReadsClipAndVoices) {
    const Recipe recipe = parseRecipe("bell", R"(# a test bell
kind loop
length 1.5   # seconds
gain -2
voice
  wave square
  notes 0.1 C5 - E5*3
  adsr 0.01 0.2 0.5 0.3
  at 0.25
  level -6
voice
  wave noise
  pitch A4 A5 0.2
  lowpass 500 2000 0.3
  highpass 100
  tremolo 3 0.5
  vibrato 5 20
  hold 0.4
)");
    EXPECT_EQ(recipe.name, "bell");
    EXPECT_EQ(recipe.kind, Kind::Loop);
    EXPECT_DOUBLE_EQ(recipe.seconds, 1.5);
    EXPECT_DOUBLE_EQ(recipe.gainDb, -2);
    ASSERT_EQ(recipe.voices.size(), 2u);

    // A dash is a rest, kept as a note of 0 Hz so that it still takes up its step, and "*3" makes
    // E5 last three steps.
    const Voice& tune = recipe.voices[0];
    EXPECT_EQ(tune.wave, Wave::Square);
    EXPECT_DOUBLE_EQ(tune.step, 0.1);
    ASSERT_EQ(tune.notes.size(), 3u);
    EXPECT_NEAR(tune.notes[0].hz, 523.25, 0.01);
    EXPECT_EQ(tune.notes[1].hz, 0);
    EXPECT_NEAR(tune.notes[2].hz, 659.26, 0.01);
    EXPECT_DOUBLE_EQ(tune.notes[2].steps, 3);
    EXPECT_TRUE(tune.enveloped);
    EXPECT_DOUBLE_EQ(tune.envelope.sustain, 0.5);
    EXPECT_DOUBLE_EQ(tune.envelope.release, 0.3);
    EXPECT_DOUBLE_EQ(tune.at, 0.25);
    EXPECT_DOUBLE_EQ(tune.levelDb, -6);

    // This voice has a hold and no adsr, so it is not enveloped. A glide keeps its end value once
    // its time is over: the pitch takes 0.2 and still reads 880 at 1.
    const Voice& hiss = recipe.voices[1];
    EXPECT_EQ(hiss.wave, Wave::Noise);
    EXPECT_FALSE(hiss.enveloped);
    EXPECT_DOUBLE_EQ(hiss.pitch.at(0), 440);
    EXPECT_NEAR(hiss.pitch.at(0.1), 622.25, 0.01);  // half way up the octave, exponentially
    EXPECT_DOUBLE_EQ(hiss.pitch.at(1), 880);
    EXPECT_DOUBLE_EQ(hiss.lowpass.at(0.3), 2000);
    EXPECT_DOUBLE_EQ(hiss.highpassHz, 100);
    EXPECT_DOUBLE_EQ(hiss.tremoloHz, 3);
    EXPECT_DOUBLE_EQ(hiss.tremoloDepth, 0.5);
    EXPECT_DOUBLE_EQ(hiss.vibratoCents, 20);
    EXPECT_DOUBLE_EQ(hiss.hold, 0.4);
}

// Mistakes tied to a line carry its number, counted from 1; those of the recipe or a voice as a
// whole, such as a missing length, are expected without one.
TEST(SfxRecipe, RejectsMistakes) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"voice\n", "no length"},
        {"length 1\n", "no voice"},
        {"length x\nvoice\n", "line 1: not a number: x"},
        {"length -1\nvoice\n", "line 1: must be above zero"},
        {"kind jingle\nlength 1\nvoice\n", "line 1: unknown kind"},
        {"length 1\nwave sine\n", "line 2: wave needs a voice line before it"},
        {"length 1\nvoice\nlength 2\n", "line 3: length belongs before the first voice"},
        {"length 1\nvoice\nwave saw\n", "line 3: unknown wave"},
        {"length 1\nvoice\nwobble 3\n", "line 3: unknown keyword"},
        {"length 1\nvoice\npitch 440 880\n", "line 3: pitch: glide needs a time"},
        {"length 1\nvoice\nadsr 0 0 1\n", "line 3: adsr: wrong number of values"},
        {"length 1\nvoice\nadsr 0 0 2 0\n", "line 3: must be 0..1"},
        {"length 1\nvoice\nnotes 0.1 C5 F5\nadsr 0 0 1 0\n", "line 3: note F5 is outside the key"},
        {"length 1\nvoice\npitch Bb4\n", "line 3: note Bb4 is outside the key"},
        {"length 1\nvoice\nnotes 0.1 C5\n", "a voice with notes needs an adsr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseRecipe("clip", c.text);
            // Reached only when parseRecipe returns normally, so a mistake that slips through
            // fails the case.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// Pitches are equal-tempered from A4 = 440: C4 lies nine semitones lower, 440 * 2^(-9/12) =
// 261.626. F, B and the sharp and flat here are real notes outside the key, while the last group
// is not notes at all; both must throw.
TEST(SfxRecipe, NotesOfTheKey) {
    const struct {
        const char* note;
        double hz;
    } cases[] = {{"A4", 440},    {"C4", 261.626},  {"D5", 587.330},
                 {"E2", 82.407}, {"G7", 3135.963}, {"A0", 27.5}};
    for (const auto& c : cases) EXPECT_NEAR(noteHz(c.note), c.hz, 0.001) << c.note;
    for (const char* outside : {"F4", "B3", "C#5", "Eb4"})
        EXPECT_THROW(noteHz(outside), std::runtime_error) << outside;
    for (const char* junk : {"H4", "C", "C4x", ""})
        EXPECT_THROW(noteHz(junk), std::runtime_error) << junk;
}

}  // namespace
}  // namespace tn::sfx
