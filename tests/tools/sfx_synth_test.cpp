/*
 * Renders small recipes and puts the samples through the same check that the committed clips face.
 * The first test wants no problems and the asked loudness. The second wants render to throw, with
 * a telling message, when a recipe cannot give a usable clip. Recipes are written inline, so
 * neither test depends on the content folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/sfx/check.h"
#include "tools/sfx/levels.h"
#include "tools/sfx/synth.h"

namespace tn::sfx {
namespace {

// Joining the problems lets one comparison with an empty string print all of them on failure.
std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "; ";
    return text;
}

// Recipes chosen to be awkward: rates that do not fit the loop, notes ringing past its end,
// sounds that start and stop abruptly. Each must still come out passing the check, at the
// loudness its gain asks for.
TEST(SfxSynth, RendersCleanClipsAtTheAskedLoudness) {
    const struct {
        const char* name;
        const char* text;
        double loudnessDb;
    } cases[] = {
        {"drone", "kind loop\nlength 0.7\nvoice\nwave square\npitch 437\nlowpass 900\n", -20},
        {"wobble",
         "kind loop\nlength 1.1\ngain -3\nvoice\nwave noise\nlowpass 1500\n"
         "tremolo 3 0.8\nvoice\npitch 301\nvibrato 5.3 30\nlevel -10\n",
         -23},
        {"tune",
         "kind loop\nlength 1\nvoice\nwave triangle\nnotes 0.25 C5 E5 G5 A5\n"
         "adsr 0.01 0.1 0.6 0.4\nlowpass 2000\n",
         -20},
        {"hiss", "kind shot\nlength 0.3\ngain 2\nvoice\nwave noise\nhighpass 2000\n", -18},
        {"beep", "kind click\nlength 0.1\nvoice\nwave square\npitch 1000\n", -20},
        {"slide", "kind shot\nlength 0.5\nvoice\npitch C4 C6 0.4\nadsr 0 0.1 1 0\nhold 0.5\n", -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Recipe recipe = parseRecipe(c.name, c.text);
        // Only the samples are filled in, so the format fields keep their defaults, which
        // checkClip also tests.
        Wav wav;
        wav.samples = render(recipe);
        // Adding 0.5 rounds to the nearest sample, as the product may land just under a whole
        // number. A clip of 0.3 s must have 13230 samples.
        EXPECT_EQ(wav.samples.size(), static_cast<size_t>(recipe.seconds * kRate + 0.5));
        const ClipReport report = checkClip(c.name, wav, recipe.kind);
        EXPECT_EQ(joined(report.problems), "");
        // The expected values are -20 dB plus the recipe's gain: a gain of -3 gives -23 and a gain
        // of 2 gives -18. A voice's own level, like the -10 above, does not move the total.
        EXPECT_NEAR(report.loudnessDb, c.loudnessDb, 0.05);
    }
}

// A gain of 15 asks for a loudness of -5 dB, which leaves noise too little room for its peaks.
// Rests alone leave nothing to scale up to a loudness.
TEST(SfxSynth, RefusesClipsItCannotMakeCleanly) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"length 0.3\ngain 15\nvoice\nwave noise\n", "over the limit"},
        {"length 0.3\nvoice\nnotes 0.1 - -\nadsr 0 0 1 0\n", "silent"},
        {"length 0.015\nvoice\n", "too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            render(parseRecipe("clip", c.text));
            ADD_FAILURE() << "rendered";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tn::sfx
