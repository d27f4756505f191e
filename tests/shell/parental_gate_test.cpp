#include "shell/parental_gate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "engine/content/languages.h"
#include "shell/pref_keys.h"
#include "tests/frontend/main_menu_fixture.h"

namespace tn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kLink = "https://example.org/page";

class ParentalGateTest : public MainMenuTest {
protected:
    void SetUp() override {
        prefs().setInt(prefkeys::kConsent, 1);
        prefs().setInt(prefkeys::kIsWeRated, 1);
        start();
    }
    void open() {
        gate().openAfterCheck(
            kLink, [this] { ++opened; }, [this] { ++cancelled; });
        host.runFrame();
    }
    std::string question() { return find(gatePath("pad/question")).get<Text>()->text(); }
    std::string entry() { return find(gatePath("pad/entry/digits")).get<Text>()->text(); }
    std::string restNote() { return find(gatePath("restNote/text")).get<Text>()->text(); }
    bool resting() { return shown(gatePath("restNote")) && !shown(gatePath("pad")); }
    bool asking() { return shown(gatePath("pad")) && !shown(gatePath("restNote")); }
    // The digits a question names, read back from its words.
    std::string digitsOf(const std::string& q) {
        static const std::map<std::string, char> kWords = {
            {"zero", '0'}, {"one", '1'}, {"two", '2'},   {"three", '3'}, {"four", '4'},
            {"five", '5'}, {"six", '6'}, {"seven", '7'}, {"eight", '8'}, {"nine", '9'}};
        static const std::regex kForm(
            "Please type these numbers:\n([a-z]+), ([a-z]+), ([a-z]+), ([a-z]+)");
        std::smatch m;
        if (!std::regex_match(q, m, kForm)) return {};
        std::string digits;
        for (int i = 1; i <= 4; ++i) {
            auto it = kWords.find(m[i]);
            if (it == kWords.end()) return {};
            digits += it->second;
        }
        return digits;
    }

    int opened = 0, cancelled = 0;
};

// Each question names four digits in the content's words; the one on screen is the answer, and
// over many questions every digit turns up in every place (no place is easier to guess).
TEST_F(ParentalGateTest, EachQuestionNamesFourDigitsInWords) {
    std::set<std::string> asked;
    std::set<char> seen[ParentalGate::kDigits];
    for (int i = 0; i < 300; ++i) {
        if (i % 2 == 0)
            open();
        else
            click(gatePath("pad/newQuestion"));
        SCOPED_TRACE(question());
        const std::string digits = digitsOf(question());
        ASSERT_EQ(digits.size(), 4u);
        EXPECT_EQ(gate().rightAnswer(), digits);
        EXPECT_EQ(entry(), "_ _ _ _");
        asked.insert(digits);
        for (int k = 0; k < ParentalGate::kDigits; ++k) seen[k].insert(digits[k]);
        if (i % 2 == 1) click(gatePath("close"));
    }
    EXPECT_GT(asked.size(), 280u) << "questions seldom repeat";
    for (const auto& place : seen) EXPECT_EQ(place.size(), 10u);
    EXPECT_EQ(cancelled, 150);
    EXPECT_EQ(opened, 0);
}

// The draws follow the game's seed: the same seed asks the same questions, another seed others.
// The check speaks the language in force: its question with that table's number words, its
// rest and its heading; a change of language while it asks rewrites the same digits.
TEST_F(ParentalGateTest, AsksInTheLanguageInForceAndFollowsAChange) {
    const Languages& languages = host.engine().system<Languages>();
    struct Case {
        int choice;  // place in languages.yaml
        const char* question;
        const char* title;
    };
    const Case kCases[] = {{5, "Geben Sie diese Ziffern ein:\n", "Nur für Erwachsene"},
                           {4, "Tapez ces chiffres\u00A0:\n", "Réservé aux adultes"},
                           {9, "Введите эти цифры:\n", "Только для взрослых"}};
    open();
    const std::string answer = gate().rightAnswer();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.question);
        prefs().setInt(Languages::kChoiceKey, c.choice);
        host.runFrame();
        std::string words;
        for (char d : answer) words += (words.empty() ? "" : ", ") + languages.number(d - '0');
        EXPECT_EQ(question(), c.question + words);
        EXPECT_EQ(gate().rightAnswer(), answer);
        EXPECT_EQ(find(gatePath("heading/text")).get<Text>()->text(), c.title);
    }
    enter(wrong(answer));
    EXPECT_EQ(restNote().rfind("Не совсем так.", 0), 0u) << restNote();
    prefs().setInt(Languages::kChoiceKey, 1);
    host.runFrame();
    EXPECT_EQ(restNote().rfind("That wasn't quite right.", 0), 0u) << restNote();
}

TEST_F(ParentalGateTest, QuestionsFollowTheSeed) {
    auto questions = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i) {
            open();
            out.push_back(question());
            gate().cancel();
        }
        return out;
    };
    Random& random = host.engine().random;
    random.seed(7);
    const auto first = questions();
    random.seed(7);
    EXPECT_EQ(questions(), first);
    random.seed(8);
    EXPECT_NE(questions(), first);
}

// The pad: what is typed shows with a blank for each digit to come, a fifth digit is not
// taken, delete takes back the last one, and a confirm short of four digits is ignored (no
// rest, nothing opened).
TEST_F(ParentalGateTest, ThePadTypesDeletesAndIgnoresAShortConfirm) {
    open();
    const std::string answer = gate().rightAnswer();
    struct Step {
        const char* press;  // a digit, "delete" or "confirm"
        const char* shows;
    };
    const Step kSteps[] = {{"delete", "_ _ _ _"}, {"confirm", "_ _ _ _"}, {"7", "7 _ _ _"},
                           {"0", "7 0 _ _"},      {"confirm", "7 0 _ _"}, {"delete", "7 _ _ _"},
                           {"3", "7 3 _ _"},      {"3", "7 3 3 _"},       {"1", "7 3 3 1"},
                           {"9", "7 3 3 1"},      {"delete", "7 3 3 _"}};
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.press);
        const std::string press = s.press;
        if (press == "delete" || press == "confirm")
            click(gatePath("pad/keys/" + press));
        else
            click(keyPath(press[0]));
        EXPECT_EQ(entry(), s.shows);
        EXPECT_TRUE(asking());
    }
    EXPECT_EQ(state().parentalCheck.wrongAnswers, 0);
    EXPECT_THAT(outside(), IsEmpty());
    gate().digit(10);  // no such key
    gate().digit(-1);
    EXPECT_EQ(entry(), "7 3 3 _");
    EXPECT_EQ(gate().rightAnswer(), answer) << "typing never changes the question";
}

// Wrong answers rest the check 30 s, then 1, 2 and 4 minutes, and 4 from then on, counted in
// real time while the game stands still; the calm note shows the time left, and no key works
// until the rest is over. The right answer opens the link and starts the schedule again.
TEST_F(ParentalGateTest, WrongAnswersRestTheCheckLongerEachTime) {
    host.engine().time.timeScale = 0;
    open();
    const struct {
        double rest;
        const char* shows;
    } kRests[] = {{30, "0:30"}, {60, "1:00"}, {120, "2:00"}, {240, "4:00"}, {240, "4:00"}};
    int wrongs = 0;
    for (const auto& r : kRests) {
        SCOPED_TRACE(r.rest);
        ASSERT_TRUE(asking());
        enter(wrong(gate().rightAnswer()));
        EXPECT_EQ(state().parentalCheck.wrongAnswers, ++wrongs);
        ASSERT_TRUE(resting());
        EXPECT_THAT(restNote(), ::testing::HasSubstr(r.shows));
        EXPECT_THAT(restNote(), ::testing::StartsWith("That wasn't quite right."));
        EXPECT_EQ(gate().rightAnswer(), "");
        for (char d : std::string("1234")) gate().digit(d - '0');
        gate().confirm();
        gate().newQuestion();
        EXPECT_EQ(gate().entered(), "") << "keys do nothing while it rests";
        seconds(r.rest - 1);
        EXPECT_TRUE(resting());
        EXPECT_THAT(restNote(), ::testing::HasSubstr("0:01"));
        seconds(1.1);
        EXPECT_TRUE(asking()) << "a new question once the rest is over";
        EXPECT_EQ(entry(), "_ _ _ _");
    }
    EXPECT_THAT(outside(), IsEmpty());
    enter(gate().rightAnswer());
    EXPECT_THAT(outside(), ElementsAre(std::string("url ") + kLink));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(shown("UI/ParentalGate/panel"));
    EXPECT_EQ(state().parentalCheck.wrongAnswers, 0) << "a pass starts the schedule again";
    open();
    enter(wrong(gate().rightAnswer()));
    EXPECT_THAT(restNote(), ::testing::HasSubstr("0:30"));
}

// The rest and the count stay, whatever a child does: close and open the check again, ask for
// a new question, or leave the scene and come back.
TEST_F(ParentalGateTest, TheRestOutlivesClosingNewQuestionsAndScenes) {
    enum class Way { Reopen, NewQuestion, Revisit };
    const std::pair<Way, const char*> kWays[] = {{Way::Reopen, "close and open again"},
                                                 {Way::NewQuestion, "new question"},
                                                 {Way::Revisit, "another visit of the scene"}};
    for (const auto& [way, name] : kWays) {
        SCOPED_TRACE(name);
        state().parentalCheck = {};
        gate().cancel();
        open();
        enter(wrong(gate().rightAnswer()));
        seconds(10);
        switch (way) {
            case Way::Reopen:
                click(gatePath("close"));
                open();
                break;
            case Way::NewQuestion:
                gate().newQuestion();
                break;
            case Way::Revisit:
                revisit();
                open();
                break;
        }
        EXPECT_TRUE(resting());
        EXPECT_THAT(restNote(), ::testing::HasSubstr("0:2"));  // about 20 s left
        EXPECT_EQ(state().parentalCheck.wrongAnswers, 1);
        seconds(21);
        ASSERT_TRUE(asking());
        enter(wrong(gate().rightAnswer()));
        EXPECT_THAT(restNote(), ::testing::HasSubstr("1:00")) << "the second rest is longer";
    }
    EXPECT_THAT(outside(), IsEmpty());
}

}  // namespace
}  // namespace tn::test
