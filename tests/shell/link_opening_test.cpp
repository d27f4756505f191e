// No link opens past the grown-ups' check: every bindable method of every behaviour class, as
// content or the driver could call it, run on the main menu while its check is open and not
// passed, opens nothing. A new class, or a new method, is covered without a new test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "shell/parental_gate.h"
#include "shell/pref_keys.h"
#include "tests/support/hosted_game.h"

namespace tn::test {
namespace {

// Int arguments tried: the first few indices, the last digit, and out of range on both sides.
constexpr int kArgs[] = {0, 1, 2, 3, 9, -1, 100};

class EveryBindableMethod : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { Log::setEcho(false); }
    static void TearDownTestSuite() { Log::setEcho(true); }
};

std::vector<std::string> links(GameHost& host) {
    std::vector<std::string> out;
    for (const auto& e : host.platform().events())
        if (e.kind == RecordingPlatformServices::Event::Kind::OpenUrl) out.push_back(e.url);
    return out;
}

// Each method of the class, on every instance the menu holds and on one made afresh (without
// its designer's fields), with the check asking; then a few seconds for anything started later.
TEST_P(EveryBindableMethod, OpensNoLinkWithoutTheGrownUpsCheck) {
    const ClassInfo& info = *Registry::get().find(GetParam());
    HostedGame game("1. MainMenu Scene");
    game.prefs().setInt(prefkeys::kConsent, 1);
    game.start();
    game.host.runFrames(300);  // the entrance is over, every button usable
    ParentalGate* gate = ParentalGate::find(game.host.engine());
    ASSERT_NE(gate, nullptr);
    gate->openAfterCheck("https://example.org/asked");
    game.host.runFrame();

    std::vector<Ref<Behaviour>> targets;
    for (Object* root : game.host.engine().roots())
        for (Behaviour* b : root->getInChildren<Behaviour>(true))
            if (&b->classInfo() == &info) targets.emplace_back(b);
    Object& holder = game.host.engine().createObject("fresh " + info.name);
    targets.emplace_back(&static_cast<Behaviour&>(holder.attach(info.create())));
    game.host.runFrame();

    int calls = 0;
    for (const MethodInfo& m : info.methods) {
        for (const Ref<Behaviour>& target : targets) {
            for (int arg : kArgs) {
                if (!target) break;  // gone with a scene change
                m.call(*target, arg);
                game.host.runFrame();
                ++calls;
                EXPECT_TRUE(links(game.host).empty()) << info.name << "." << m.name << "(" << arg
                                                      << ") opened " << links(game.host).front();
                if (!m.takesInt) break;
            }
        }
    }
    game.host.runFrames(5 * 60);
    EXPECT_TRUE(links(game.host).empty()) << info.name << ": a link opened later";
    if (!info.methods.empty()) {
        EXPECT_GT(calls, 0);
    }
}

std::string className(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryBindableMethod, testing::ValuesIn(Registry::get().names()),
                         className);

}  // namespace
}  // namespace tn::test
