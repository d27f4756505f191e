// Every test of the game's code draws on the game's own sorting layers, read from its content
// before the first test as the game reads them at its start.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/sorting_layers_file.h"

namespace tn::test {
namespace {

class GameSortingLayers : public testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(loadSortingLayers({TN_CONTENT_DIR}, *diskFiles(), error)) << error;
    }
};

[[maybe_unused]] testing::Environment* const kGameSortingLayers =
    testing::AddGlobalTestEnvironment(new GameSortingLayers);

}  // namespace
}  // namespace tn::test
