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

// Binary mode keeps line-end translation away from the data, so the comparison covers the stored
// bytes exactly. A file that cannot be opened comes back as an empty string, not as an error.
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
        {"tap", Kind::click},
        {"pick", Kind::click},
        {"drop", Kind::click},
        {"cheer_1", Kind::shot},
        {"cheer_2", Kind::shot},
        {"cheer_3", Kind::shot},
        {"cheer_4", Kind::shot},
        {"fanfare", Kind::shot},
        {"task_done", Kind::shot},
        {"mopping_loop", Kind::loop},
        {"brushing_loop", Kind::loop},
        {"sponging_loop", Kind::loop},
        {"squeeze", Kind::shot},
        {"hammer", Kind::shot},
        {"screw_machine_loop", Kind::loop},
        {"door_close", Kind::shot},
        {"jump", Kind::shot},
        {"point", Kind::shot},
        {"game_over_loop", Kind::loop},
        {"whoosh", Kind::shot},
        {"sparkle", Kind::shot},
    };
    // Recipes are looked up by name, so the order of the table above does not matter.
    std::map<std::string, Kind> kinds;
    for (const Recipe& recipe : loadRecipes(kSfx / "recipes")) kinds[recipe.name] = recipe.kind;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        // This has to stop the test: going on would let the kinds[clip.name] below insert a
        // default kind for a missing recipe.
        ASSERT_EQ(kinds.count(clip.name), 1u);
        EXPECT_EQ(kinds[clip.name], clip.kind);
        EXPECT_TRUE(fs::exists(kSfx / (std::string(clip.name) + ".wav")));
    }
}

// Comparing the two truths for equality catches both mistakes: a loop without the suffix and a
// one-shot or click that carries it.
TEST(SfxContent, LoopsAreNamedSo) {
    for (const Recipe& recipe : loadRecipes(kSfx / "recipes"))
        EXPECT_EQ(recipe.kind == Kind::loop, recipe.name.ends_with("_loop")) << recipe.name;
}

// Rendering must give the same bytes on each run, noise included, or this fails without any recipe
// having changed.
TEST(SfxContent, ClipsAreWhatTheirRecipesMake) {
    for (const Recipe& recipe : loadRecipes(kSfx / "recipes"))
        EXPECT_TRUE(encodeWav(render(recipe)) == bytes(kSfx / (recipe.name + ".wav")))
            << recipe.name << ".wav differs from its recipe: run tn_sfx content/sfx";
}

TEST(SfxContent, ClipsPassTheCheck) {
    const std::vector<ClipReport> reports = checkDir(kSfx);
    // The bound is the number of clips in the table above. Without it, an empty folder would pass,
    // having no problems to report.
    EXPECT_GE(reports.size(), 21u);
    for (const ClipReport& report : reports)
        for (const std::string& problem : report.problems)
            ADD_FAILURE() << report.name << ": " << problem;
}

}  // namespace
}  // namespace tn::sfx
