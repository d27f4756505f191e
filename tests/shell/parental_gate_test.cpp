#include "shell/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "shell/pref_keys.h"
#include "tests/frontend/main_menu_fixture.h"

namespace tn::test {
namespace {

class ParentalGateTest : public MainMenuTest {
protected:
    void SetUp() override {
        prefs().setInt(prefkeys::kConsent, 1);
        start();
        for (int n = 0; n <= 99; ++n) numbers_[numberInWords(n)] = n;
    }
    std::string question() {
        return find("UI/ParentalGate/panel/frame/question").get<Text>()->text();
    }
    // The question's two terms and whether it multiplies, read back from its words.
    struct Terms {
        int a = -1, b = -1;
        bool times = false;
    };
    Terms read(const std::string& q) {
        static const std::regex kForm("What is ([a-z-]+) (plus|times) ([a-z-]+)\\?");
        std::smatch m;
        if (!std::regex_match(q, m, kForm)) return {};
        auto number = [&](const std::string& w) { return numbers_.count(w) ? numbers_[w] : -1; };
        return {number(m[1]), number(m[3]), m[2] == "times"};
    }
    std::vector<std::string> questions(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            gate().ask([] {});
            out.push_back(question());
            gate().cancel();
        }
        return out;
    }

private:
    std::map<std::string, int> numbers_;
};

TEST(NumberWords, ReadAsWrittenUpToNinetyNine) {
    const std::pair<int, const char*> kCases[] = {
        {0, "zero"},         {7, "seven"},   {13, "thirteen"},    {20, "twenty"},
        {47, "forty-seven"}, {90, "ninety"}, {99, "ninety-nine"}, {100, "100"}};
    for (auto [n, words] : kCases) EXPECT_EQ(numberInWords(n), words) << n;
}

// Every opening asks a new question in words, a sum or a product with a two-digit answer, and
// offers one number per button: all different, two digits each, the answer exactly once.
TEST_F(ParentalGateTest, EachOpeningAsksATwoDigitSumOrProductInWords) {
    std::set<std::string> asked;
    std::string last;
    int sums = 0, products = 0;
    for (int i = 0; i < 60; ++i) {
        if (i % 2 == 0)
            gate().ask([] {});
        else
            gate().newQuestion();  // as after a wrong answer
        const std::string q = question();
        SCOPED_TRACE(q);
        EXPECT_NE(q, last) << "never the question just asked";
        last = q;
        asked.insert(q);
        Terms t = read(q);
        ASSERT_GE(t.a, 0);
        ASSERT_GE(t.b, 0);
        (t.times ? products : sums)++;
        const int answer = t.times ? t.a * t.b : t.a + t.b;
        EXPECT_EQ(gate().rightAnswer(), answer);
        EXPECT_GE(answer, 10);
        EXPECT_LE(answer, 99);
        if (t.times) {
            EXPECT_GE(std::min(t.a, t.b), 6) << "no times table a small child knows";
        } else {
            EXPECT_GE(std::min(t.a, t.b), 10) << "two two-digit terms";
        }
        const std::vector<int>& offered = gate().offered();
        ASSERT_EQ(offered.size(), 4u);
        EXPECT_EQ(std::set<int>(offered.begin(), offered.end()).size(), 4u);
        EXPECT_EQ(std::count(offered.begin(), offered.end(), answer), 1);
        EXPECT_EQ(offered[gate().rightIndex()], answer);
        for (size_t k = 0; k < offered.size(); ++k) {
            EXPECT_GE(offered[k], 10);
            EXPECT_LE(offered[k], 99);
            const std::string number =
                "UI/ParentalGate/panel/frame/answers/answer#" + std::to_string(k) + "/number";
            EXPECT_EQ(find(number).get<Text>()->text(), std::to_string(offered[k]));
        }
        if (i % 2 == 1) gate().cancel();
    }
    EXPECT_GT(asked.size(), 30u) << "questions seldom repeat";
    EXPECT_GT(sums, 10);
    EXPECT_GT(products, 10);
}

// The draws follow the game's seed: the same seed asks the same questions, another seed others.
TEST_F(ParentalGateTest, QuestionsFollowTheSeed) {
    Random& random = host.engine().random;
    random.seed(7);
    const auto first = questions(5);
    random.seed(7);
    EXPECT_EQ(questions(5), first);
    random.seed(8);
    EXPECT_NE(questions(5), first);
}

// A wrong answer lets nothing through, also after a new question; only the right answer of the
// question on screen passes, once.
TEST_F(ParentalGateTest, AWrongAnswerPassesNothingAndANewQuestionStartsAfresh) {
    int passed = 0, cancelled = 0;
    gate().ask([&] { ++passed; }, [&] { ++cancelled; });
    const int right = gate().rightIndex();
    gate().answer((right + 2) % 4);
    EXPECT_TRUE(gate().isOpen());
    gate().answer(right);  // the note is up: no answer counts
    EXPECT_EQ(passed, 0);
    gate().newQuestion();
    ASSERT_GE(gate().rightIndex(), 0);
    gate().answer(gate().rightIndex());
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(gate().isOpen());
    gate().newQuestion();  // closed: nothing
    EXPECT_FALSE(gate().isOpen());
}

}  // namespace
}  // namespace tn::test
