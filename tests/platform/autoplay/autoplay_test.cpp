// The game playing itself in a real window (the display the test run has): the whole game on a
// few seeds back to the main menu, and a step that cannot be done ends the run with one line
// naming where it stuck.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/driver_process.h"

namespace tn::test {
namespace {

class Autoplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
        // The CPU renderer: a GL driver leaves allocations behind at exit that the leak
        // checker cannot tell from the game's. SDL's start-up on an X display leaves 240 bytes
        // behind in libraries it unloads at its end, where no name is left to suppress them by
        // (any window of the game shows them, `--first-frame` too): the game's own leaks are the
        // soak's to find, the sanitizer's other checks stay on.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        const char* lsan = std::getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS", (std::string(lsan ? lsan : "") + ":detect_leaks=0").c_str(), 1);
    }
};

// A seed a test, so that the three whole games run side by side.
class AutoplaySeed : public Autoplay, public ::testing::WithParamInterface<const char*> {};

TEST_P(AutoplaySeed, TheWholeGamePlaysItselfBackToTheMainMenu) {
    const RunResult r = runBinary({"--autoplay", "--fast", "--seed", GetParam()});
    EXPECT_EQ(r.status, 0) << r.errors;
}
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeed, ::testing::Values("1", "2", "3"));

TEST_F(Autoplay, AStepThatCannotBeDoneEndsTheRunWithOneLineNamingIt) {
    const std::string fixtures = std::string(TN_TEST_DIR) + "/platform/autoplay/fixtures";
    const RunResult r = runBinary({"--autoplay", "--fast", "--seed", "4", "--content", fixtures,
                                   "--content", TN_CONTENT_DIR});
    EXPECT_EQ(r.status, 1);
    // One line: the place, the step and how long it was tried.
    EXPECT_THAT(r.errors, testing::MatchesRegex("autoplay: stuck in the main menu at \"the consent "
                                                "pop-up\" \\(not done in 12[0-9] s of play, seed "
                                                "4\\)\n"));
}

}  // namespace
}  // namespace tn::test
