// Random taps over the whole screen, a few minutes a seed, on every scene with a way to a link:
// the main menu (privacy page, rate-us) and the kitchen (its rate-us pop-up). The taps reach
// the grown-ups' check, and no link ever opens; a link opened without it is caught, by the
// tapper and by the monkey. scripts/tappers runs many seeds.
#include "tests/monkey/tapper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "tests/monkey/monkey.h"

namespace tn {

// A broken opener for the rules to catch: a press opens a link straight away.
class StraightLink : public Behaviour {
    TN_BEHAVIOUR_CLASS(StraightLink)
public:
    void update() override {
        if (Engine::current().system<Input>().pointerDown())
            Services::get().platform().openUrl("https://example.org/straight");
    }
};
void StraightLink::describe(ClassBuilder<StraightLink>& /*c*/) {}
TN_REGISTER_BEHAVIOUR(StraightLink);

}  // namespace tn

namespace tn::monkey {
namespace {

constexpr double kSeconds = 120;  // per seed
constexpr uint64_t kSeeds[] = {1, 2, 3};

struct LinkScene {
    const char* scene;
    bool answered;  // the taps also confirm an answer there (a wrong one) in these seeds
};
void PrintTo(const LinkScene& s, std::ostream* os) {
    *os << s.scene;
}

class RandomTaps : public testing::TestWithParam<LinkScene> {
protected:
    static void SetUpTestSuite() { Log::setEcho(false); }
    static void TearDownTestSuite() { Log::setEcho(true); }
};

TEST_P(RandomTaps, OpenNoLink) {
    int checksOpened = 0, answers = 0;
    for (uint64_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TapperResult r = tapAtRandom(GetParam().scene, seed, kSeconds, {TN_CONTENT_DIR});
        ASSERT_EQ(r.error, "");
        EXPECT_GE(r.frames, static_cast<long>(kSeconds * 60));
        for (const std::string& link : r.links) ADD_FAILURE() << "a tap opened " << link;
        checksOpened += r.checksOpened;
        answers += r.answers;
    }
    // The taps do reach the check: the test is not passed by never getting there.
    EXPECT_GT(checksOpened, 0);
    if (GetParam().answered) {
        EXPECT_GT(answers, 0);
    }
}

std::string sceneName(const testing::TestParamInfo<LinkScene>& info) {
    std::string name;
    for (const char* c = info.param.scene; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Tapper, RandomTaps,
                         testing::Values(LinkScene{"1. MainMenu Scene", true},
                                         LinkScene{"5. Kitchen Scene", false}),
                         sceneName);

TEST(LinkRules, ALinkOpenedWithoutTheCheckIsCaught) {
    const TapperResult r =
        tapAtRandom("Straight Link", 1, 5, {TN_TEST_DIR "/monkey/fixtures", TN_CONTENT_DIR});
    ASSERT_EQ(r.error, "");
    ASSERT_FALSE(r.links.empty());
    EXPECT_EQ(r.links.front(), "https://example.org/straight");

    Monkey monkey("Straight Link", 1, {TN_TEST_DIR "/monkey/fixtures", TN_CONTENT_DIR});
    const RunResult m = monkey.run(200);
    ASSERT_EQ(m.faults.size(), 1u);
    EXPECT_NE(m.faults[0].what.find("a link opened: https://example.org/straight"),
              std::string::npos)
        << m.faults[0].what;
}

}  // namespace
}  // namespace tn::monkey
