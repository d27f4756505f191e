/*
 * Holds a request behind a question and runs its pass step only after the right number is chosen.
 * A non-empty onPass_ is what marks the gate as open; wrong_ marks the note that blocks answers
 * until pose() draws again. ask() stores the callbacks and poses the question, answer() judges the
 * choice, and close() drops the request. Both ways out clear the stored callbacks before running
 * one.
 */
#include "shell/parental_gate.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tn {
namespace {

// The terms: a sum of two two-digit numbers below 100, or a product of two numbers from 6 to 9
// (times tables a young child does not know yet).
constexpr int kSumLowest = 12, kSumHighest = 49;
constexpr int kFactorLowest = 6, kFactorHighest = 9;
// Used when no answer texts are set, so the offered list is still filled.
constexpr size_t kDefaultChoices = 4;

constexpr std::array<const char*, 20> kSmall = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two entries are placeholders: numbers below 20 have returned before this table is
// read.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

}  // namespace

std::string numberInWords(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return kSmall[n];
    std::string words = kTens[n / 10];
    // 47 takes "forty" from kTens[4] and adds "-seven"; 40 has no units and stays "forty".
    if (n % 10) words += std::string("-") + kSmall[n % 10];
    return words;
}

void ParentalGate::describe(ClassBuilder<ParentalGate>& c) {
    c.field("panel", &ParentalGate::panel)
        .field("questionText", &ParentalGate::questionText)
        .field("answerTexts", &ParentalGate::answerTexts)
        .field("answers", &ParentalGate::answers)
        .field("wrongNote", &ParentalGate::wrongNote)
        .method("Answer", &ParentalGate::answer)
        .method("NewQuestion", &ParentalGate::newQuestion)
        .method("Cancel", &ParentalGate::cancel);
}
TN_REGISTER_BEHAVIOUR(ParentalGate);

void ParentalGate::start() {
    // If ask() ran before start(), onPass_ is already set and the panel must stay visible.
    if (panel && !onPass_) panel->setActive(false);
}

bool ParentalGate::isOpen() const {
    return static_cast<bool>(onPass_);
}

void ParentalGate::ask(std::function<void()> onPass, std::function<void()> onCancel) {
    // The earlier request's cancel step runs here, before the new callbacks are stored.
    if (isOpen()) close();
    // An empty pass step could not mark the gate as open, so nothing is asked; an earlier request
    // is dropped all the same.
    if (!onPass) return;
    onPass_ = std::move(onPass);
    onCancel_ = std::move(onCancel);
    pose();
    if (panel) panel->setActive(true);
}

void ParentalGate::pose() {
    Random& random = engine().random;
    bool sum = false;
    int a = 0, b = 0;
    std::string question;
    // A new question is never the one just asked (a wrong answer asks for another).
    for (int tries = 0; tries < 8 && (question.empty() || question == question_); ++tries) {
        sum = random.range(0, 2) == 0;
        const int lowest = sum ? kSumLowest : kFactorLowest;
        const int highest = sum ? kSumHighest : kFactorHighest;
        // The upper bound of range() is exclusive, hence the + 1. Sums run from 12 + 12 = 24 to 49
        // + 49 = 98 and products from 36 to 81, so the answer has two digits.
        a = random.range(lowest, highest + 1);
        b = random.range(lowest, highest + 1);
        question =
            "What is " + numberInWords(a) + (sum ? " plus " : " times ") + numberInWords(b) + "?";
    }
    question_ = question;
    std::vector<int> nearMisses;
    if (sum) {
        answer_ = a + b;
        // Slips of adding: a carry lost or doubled, a unit off.
        nearMisses = {answer_ - 10, answer_ + 10, answer_ - 1,  answer_ + 1,
                      answer_ + 9,  answer_ - 9,  answer_ + 11, answer_ - 11};
    } else {
        answer_ = a * b;
        // Neighbours in the tables, and the sum for a child who adds.
        nearMisses = {a * (b + 1), a * (b - 1), (a + 1) * b, (a - 1) * b,
                      a + b + 10,  answer_ + 2, answer_ - 2};
    }
    // A wrong choice must have two digits too, or its length would give it away, and it must
    // differ from the answer.
    std::erase_if(nearMisses, [this](int n) { return n < 10 || n > 99 || n == answer_; });
    std::sort(nearMisses.begin(), nearMisses.end());
    // unique() removes only neighbouring duplicates, so the sort has to come first. For 6 times 6
    // the candidates 42, 30, 42, 30, 22, 38, 34 shrink to 22, 30, 34, 38, 42.
    nearMisses.erase(std::unique(nearMisses.begin(), nearMisses.end()), nearMisses.end());
    // Shuffles from the back; without this the sorted order would make the smallest candidates the
    // ones offered.
    for (size_t i = nearMisses.size(); i > 1; --i)
        std::swap(nearMisses[i - 1], nearMisses[random.range(0, static_cast<int>(i))]);

    const size_t choices = answerTexts.empty() ? kDefaultChoices : answerTexts.size();
    offered_ = {answer_};
    for (size_t i = 0; offered_.size() < choices && i < nearMisses.size(); ++i)
        offered_.push_back(nearMisses[i]);
    // The answer sits at the front until this swap. The place is drawn from the numbers really
    // offered, which may be fewer than the buttons.
    rightIndex_ = random.range(0, static_cast<int>(offered_.size()));
    std::swap(offered_[0], offered_[rightIndex_]);

    if (questionText) questionText->setText(question_);
    for (size_t i = 0; i < answerTexts.size(); ++i) {
        if (!answerTexts[i]) continue;
        answerTexts[i]->setText(i < offered_.size() ? std::to_string(offered_[i]) : "");
    }
    // Also clears wrong_ and brings the question and buttons back after a wrong answer.
    showWrongNote(false);
}

void ParentalGate::showWrongNote(bool wrong) {
    wrong_ = wrong;
    if (answers) answers->setActive(!wrong);
    if (questionText) questionText->object().setActive(!wrong);
    if (wrongNote) wrongNote->setActive(wrong);
}

void ParentalGate::answer(int index) {
    // Ignores presses while the gate is closed or the wrong-answer note is up.
    if (!asking()) return;
    if (index < 0 || index >= static_cast<int>(offered_.size())) {
        Log::line("parental gate: no answer " + std::to_string(index));
        return;
    }
    if (offered_[index] != answer_) {
        Log::line("parental gate: wrong answer");
        showWrongNote(true);
        return;
    }
    // The step is moved to a local and both members are emptied before it runs, so it may call
    // ask() again without its new request being wiped. The explicit nullptr is needed because a
    // moved-from std::function has no guaranteed state.
    auto pass = std::move(onPass_);
    onPass_ = nullptr;
    onCancel_ = nullptr;
    if (panel) panel->setActive(false);
    pass();
}

void ParentalGate::newQuestion() {
    // The stored callbacks are untouched, so the same request waits behind the new question.
    if (isOpen()) pose();
}

void ParentalGate::cancel() {
    if (isOpen()) close();
}

// Drops the waiting request; its cancel step runs last, after the gate is shut.
void ParentalGate::close() {
    auto cancel = std::move(onCancel_);
    onPass_ = nullptr;
    onCancel_ = nullptr;
    if (panel) panel->setActive(false);
    if (cancel) cancel();
}

}  // namespace tn
