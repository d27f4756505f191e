// Every input the fuzz targets start from or once tripped over, replayed: the game's scenes and
// the driver tests' lines, and what scripts/fuzz kept (regressions/<target>/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "tests/fuzz/fuzz_targets.h"

namespace tn::fuzz {
namespace {

namespace fs = std::filesystem;

// The name becomes part of the gtest name, so it may hold only letters, digits and underscores,
// and no two targets may share one.
struct Target {
    const char* name;
    std::string (*run)(const uint8_t*, size_t);
    std::vector<std::string> folders;
};

// gtest finds this by its name and argument type; without it a failure would print the struct as
// raw bytes.
void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

std::string testName(const testing::TestParamInfo<Target>& info) {
    return info.param.name;
}

class Replay : public testing::TestWithParam<Target> {};

TEST_P(Replay, EveryKeptInputHolds) {
    Log::setEcho(false);
    size_t inputs = 0;
    for (const std::string& folder : GetParam().folders) {
        // A target with no such folder is passed over, since directory_iterator throws on a
        // missing path.
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.')
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            // An empty file copies nothing and leaves the stream failed, but str() still gives "",
            // so the target is run with size 0.
            bytes << in.rdbuf();
            const std::string input = bytes.str();
            // EXPECT rather than ASSERT, so one bad input does not hide the ones after it.
            EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(input.data()), input.size()),
                      "")
                << entry.path();
            ++inputs;
        }
    }
    // Counted over both folders together, so a wrong path or an empty folder set cannot pass by
    // running nothing.
    EXPECT_GT(inputs, 1u) << "no inputs found";
    Log::setEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay,
                         testing::Values(Target{"scene_file",
                                                &sceneFile,
                                                {TN_CONTENT_DIR "/scenes",
                                                 TN_TEST_DIR "/fuzz/regressions/scene_file"}},
                                         Target{"driver_lines",
                                                &driverLines,
                                                {TN_TEST_DIR "/fuzz/seeds/driver_lines",
                                                 TN_TEST_DIR "/fuzz/regressions/driver_lines"}}),
                         testName);

}  // namespace
}  // namespace tn::fuzz
