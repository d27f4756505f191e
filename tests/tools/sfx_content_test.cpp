// The committed clips: every one the game plays is there, made from its recipe, and clean.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/sfx/check.h"
#include "tools/sfx/synth.h"
#include "tools/sfx/wav.h"

namespace tn::sfx {
namespace {

namespace fs = std::filesystem;
const fs::path kSfx = fs::path(TN_CONTENT_DIR) / "sfx";

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
// empty string, so a missing clip shows up as a difference.
std::string bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SfxContent, HasEveryClipTheGamePlays) {
    const struct {
        const char* name;
        Kind kind;
    } clips[] = {
        {"tap", Kind::Click},
        {"pick", Kind::Click},
        {"drop", Kind::Click},
        {"cheer_1", Kind::Shot},
        {"cheer_2", Kind::Shot},
        {"cheer_3", Kind::Shot},
        {"cheer_4", Kind::Shot},
        {"fanfare", Kind::Shot},
        {"task_done", Kind::Shot},
        {"mopping_loop", Kind::Loop},
        {"brushing_loop", Kind::Loop},
        {"sponging_loop", Kind::Loop},
        {"squeeze", Kind::Shot},
        {"hammer", Kind::Shot},
        {"screw_machine_loop", Kind::Loop},
        {"door_close", Kind::Shot},
        {"jump", Kind::Shot},
        {"point", Kind::Shot},
        {"game_over_loop", Kind::Loop},
        {"whoosh", Kind::Shot},
        {"sparkle", Kind::Shot},
    };
    std::map<std::string, Kind> kinds;
    for (const Recipe& recipe : loadRecipes(kSfx / "recipes")) kinds[recipe.name] = recipe.kind;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        // This must come before the lookup below, since operator[] would insert a missing name
        // with a default kind. It ends the test at the first clip without a recipe.
        ASSERT_EQ(kinds.count(clip.name), 1u);
        EXPECT_EQ(kinds[clip.name], clip.kind);
        EXPECT_TRUE(fs::exists(kSfx / (std::string(clip.name) + ".wav")));
    }
}

// Comparing the two conditions checks both directions: a loop without the suffix fails, and so
// does a one-shot that has it.
TEST(SfxContent, LoopsAreNamedSo) {
    for (const Recipe& recipe : loadRecipes(kSfx / "recipes"))
        EXPECT_EQ(recipe.kind == Kind::Loop, recipe.name.ends_with("_loop")) << recipe.name;
}

// Byte equality needs render to give the same samples each time, for noise as well. EXPECT_TRUE
// around the comparison keeps binary data out of the failure message.
TEST(SfxContent, ClipsAreWhatTheirRecipesMake) {
    for (const Recipe& recipe : loadRecipes(kSfx / "recipes"))
        EXPECT_TRUE(encodeWav(render(recipe)) == bytes(kSfx / (recipe.name + ".wav")))
            << recipe.name << ".wav differs from its recipe: run tn_sfx content/sfx";
}

TEST(SfxContent, ClipsPassTheCheck) {
    const std::vector<ClipReport> reports = checkDir(kSfx);
    // 21 is the length of the clip list above. Without this bound an empty folder would pass,
    // having no problems to report.
    EXPECT_GE(reports.size(), 21u);
    for (const ClipReport& report : reports)
        for (const std::string& problem : report.problems)
            ADD_FAILURE() << report.name << ": " << problem;
}

}  // namespace
}  // namespace tn::sfx
