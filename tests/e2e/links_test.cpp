// The privacy page from the menu, through the driver as a parent would: the grown-ups' check
// comes up, a wrong answer rests it, and the right one typed on the pad opens the page.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

// Sends two answers through the check in one run, with a rest of 30 seconds between them. `links`
// reads the platform's events after each, so the test sees no address asked for after the first
// and exactly one after the second.
constexpr const char* kGate = "UI/ParentalGate/panel/frame/";

std::vector<std::string> links(Player& p) {
    std::vector<std::string> out;
    // The answer is kept in a variable because the loop walks a reference into it; a temporary
    // could be gone before the first pass.
    const json answer = p.send({{"cmd", "events"}});
    for (const json& e : answer["events"])
        if (e.contains("url")) out.push_back(e["url"]);
    return out;
}

void enter(Player& p, const std::string& digits) {
    for (char d : digits) {
        // Keys are numbered from 0 with the zero last: '1' gives key 0, '7' gives key 6, '0' gives
        // key 9.
        const int key = d == '0' ? 9 : d - '1';
        p.send({{"cmd", "click"},
                {"path", kGate + std::string("pad/keys/key#") + std::to_string(key)}});
    }
    p.send({{"cmd", "click"}, {"path", kGate + std::string("pad/keys/confirm")}});
}

TEST(Links, ThePrivacyPageOpensOnlyPastTheGrownUpsCheck) {
    Player p({"--drive", "--seed", "3"});
    p.send({{"cmd", "setpref"}, {"key", "Consent"}, {"value", 1}});
    p.send({{"cmd", "load"}, {"scene", "1. MainMenu Scene"}});
    p.seconds(1);
    p.send({{"cmd", "click"}, {"path", "UI/privacyButton"}});
    p.send({{"cmd", "click"}, {"path", "UI/PrivacyPolicy/panel/website"}});
    ASSERT_TRUE(p.active("UI/ParentalGate/panel"));
    auto answer = [&] {
        return p
            .send({{"cmd", "field"},
                   {"path", "UI/ParentalGate"},
                   {"component", "ParentalGate"},
                   {"name", "answer"}})["value"]
            .get<std::string>();
    };
    std::string wrong = answer();
    ASSERT_EQ(wrong.size(), 4u);
    // Changes one digit and wraps 9 to 0, so 9041 becomes 0041: still four digits, and sure to
    // differ.
    wrong[0] = wrong[0] == '9' ? '0' : static_cast<char>(wrong[0] + 1);
    enter(p, wrong);
    EXPECT_TRUE(p.active(kGate + std::string("restNote")));
    EXPECT_NE(p.text(kGate + std::string("restNote/text")).find("0:30"), std::string::npos);
    EXPECT_TRUE(links(p).empty());

    p.seconds(30.1);
    ASSERT_TRUE(p.active(kGate + std::string("pad")));
    // Read afresh, so the test holds whether or not the question changed during the rest.
    enter(p, answer());
    EXPECT_FALSE(p.active("UI/ParentalGate/panel"));
    const std::vector<std::string> opened = links(p);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
}

}  // namespace
}  // namespace tn::test
