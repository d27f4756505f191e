/*
 * Checks how a sorting layers file becomes the table of layers that SortingLayers holds. Each test
 * gives loadSortingLayers a list of content folders and files kept in memory, then reads the
 * outcome through the static calls of SortingLayers. That table is shared by all the tests, so
 * each one loads or sets the layers it is about to judge. A load that succeeds replaces the table;
 * one that fails leaves it alone and fills the error text.
 */
#include "engine/content/sorting_layers_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/sorting_layers.h"

namespace tn {
namespace {

// Content folders held in memory: path to text.
using Texts = std::map<std::string, std::string>;
class Files final : public FileSource {
public:
    explicit Files(Texts files) : files_(std::move(files)) {}
    bool has(const std::string& path) const override { return files_.count(path) > 0; }
    std::optional<std::string> read(const std::string& path) const override {
        auto it = files_.find(path);
        return it == files_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

private:
    Texts files_;
};

// Each of `names` the table knows, with its index.
std::vector<std::string> layersFrom(const std::vector<std::string>& names) {
    // Unknown names are dropped, so one comparison tests both presence and index. The order is
    // that of `names`, not of the table.
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (SortingLayers::has(n)) out.push_back(n + "@" + std::to_string(SortingLayers::index(n)));
    return out;
}

TEST(SortingLayersFile, TheFileNamesTheLayersBottomToTopAndTheFirstIsTheDefault) {
    const Files files(
        Texts{{"game/sorting_layers.yaml", "layers: [Floor, Held, Card, CardHeld]\n"}});
    std::string error;
    ASSERT_TRUE(loadSortingLayers({"game"}, files, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(layersFrom({"Floor", "Held", "Card", "CardHeld", "Default_Layer"}),
              (std::vector<std::string>{"Floor@0", "Held@1", "Card@2", "CardHeld@3"}));
    EXPECT_EQ(SortingLayers::defaultLayer(), "Floor");
    // A scene's own layer goes below them all; the default stays where it was.
    SortingLayers::addBelow("Sky");
    // The new layer takes the index under Floor's 0, so being the lowest does not make it the
    // default.
    EXPECT_EQ(SortingLayers::index("Sky"), -1);
    EXPECT_EQ(SortingLayers::defaultLayer(), "Floor");

    // Read again (the next start), the scene's layer is gone and the order is the file's.
    const Files other(Texts{{"game/sorting_layers.yaml", "layers:\n  - Top\n  - Floor\n"}});
    ASSERT_TRUE(loadSortingLayers({"game"}, other, error)) << error;
    EXPECT_FALSE(SortingLayers::has("Sky"));
    EXPECT_EQ(layersFrom({"Floor", "Top"}), (std::vector<std::string>{"Floor@1", "Top@0"}));
    EXPECT_EQ(SortingLayers::defaultLayer(), "Top");
}

TEST(SortingLayersFile, TheFirstFolderThatHasTheFileGivesIt) {
    const Files files(Texts{{"game/sorting_layers.yaml", "layers: [Game]\n"},
                            {"mine/sorting_layers.yaml", "layers: [Mine]\n"}});
    std::string error;
    // `tests` holds no file and is passed over; `mine` comes before `game` and wins whole, as the
    // two lists are not merged.
    ASSERT_TRUE(loadSortingLayers({"tests", "mine", "game"}, files, error)) << error;
    EXPECT_TRUE(SortingLayers::has("Mine"));
    EXPECT_FALSE(SortingLayers::has("Game"));
}

// A missing or broken file is one line `file:line:column: what`, and the layers known before
// stay as they were.
TEST(SortingLayersFile, AMissingOrBrokenFileIsOneLineAndChangesNothing) {
    // Lines and columns count from 1 and point at the offending value: in `layers: [Floor, Held,
    // Floor]` the bracket is column 9 and the second Floor starts at column 23.
    const struct {
        const char* text;  // nullptr: no file
        const char* error;
    } kCases[] = {
        {nullptr, "a/sorting_layers.yaml: no content folder holds the sorting layers file"},
        {"layers: []\n", "a/sorting_layers.yaml:1:9: name at least one layer"},
        {"layers: [Floor, Held, Floor]\n",
         "a/sorting_layers.yaml:1:23: the layer 'Floor' is named twice"},
        {"layers: [Floor, '']\n", "a/sorting_layers.yaml:1:17: a layer's name is not empty"},
        {"layers: [Floor, [Held]]\n", "a/sorting_layers.yaml:1:17: expected text"},
        {"layers: Floor\n", "a/sorting_layers.yaml:1:9: layers must be a list"},
        {"layer: [Floor]\n", "a/sorting_layers.yaml:1:1: "},
        {"[Floor]\n", "a/sorting_layers.yaml:1:1: "},
        {"layers: [Floor\n", "a/sorting_layers.yaml:"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        // Set afresh for each case, so that a table changed by one case cannot hide or cause a
        // failure in the next.
        SortingLayers::set({"Before"});
        Texts folder;
        if (c.text) folder["a/sorting_layers.yaml"] = c.text;
        const Files files(folder);
        std::string error;
        EXPECT_FALSE(loadSortingLayers({"a", "b"}, files, error));
        // rfind from position 0 is a prefix test: the last three cases fix only the place and
        // leave the wording open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(SortingLayers::defaultLayer(), "Before");
        // Several of the broken lists name Floor before their mistake, so a loader that added
        // layers while still reading would be caught here.
        EXPECT_FALSE(SortingLayers::has("Floor"));
    }
}

}  // namespace
}  // namespace tn
