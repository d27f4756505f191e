#include "shell/parental_gate.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tn {
namespace {

// Terms of the sum: large enough that the answer is no number a small child counts to.
constexpr int kLowest = 4;
constexpr int kHighest = 9;
constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};

}  // namespace

void ParentalGate::describe(ClassBuilder<ParentalGate>& c) {
    c.field("panel", &ParentalGate::panel)
        .field("questionText", &ParentalGate::questionText)
        .field("answerTexts", &ParentalGate::answerTexts)
        .method("Answer", &ParentalGate::answer)
        .method("Cancel", &ParentalGate::cancel);
}
TN_REGISTER_BEHAVIOUR(ParentalGate);

void ParentalGate::start() {
    if (panel && !onPass_) panel->setActive(false);
}

bool ParentalGate::isOpen() const {
    return static_cast<bool>(onPass_);
}

void ParentalGate::ask(std::function<void()> onPass, std::function<void()> onCancel) {
    if (isOpen()) close();
    if (!onPass) return;
    onPass_ = std::move(onPass);
    onCancel_ = std::move(onCancel);
    pose();
    if (panel) panel->setActive(true);
}

void ParentalGate::pose() {
    Random& random = engine().random;
    int a = random.range(kLowest, kHighest + 1);
    int b = random.range(kLowest, kHighest + 1);
    sum_ = a + b;
    // Two near misses, one below and one above, so a guess by size does not help.
    offered_ = {sum_ - random.range(1, 4), sum_, sum_ + random.range(1, 4)};
    std::swap(offered_[1], offered_[random.range(0, 3)]);
    rightIndex_ =
        static_cast<int>(std::find(offered_.begin(), offered_.end(), sum_) - offered_.begin());
    if (questionText)
        questionText->setText(std::string("How much is ") + kWords[a] + " plus " + kWords[b] + "?");
    for (size_t i = 0; i < answerTexts.size(); ++i) {
        if (!answerTexts[i]) continue;
        answerTexts[i]->setText(i < offered_.size() ? std::to_string(offered_[i]) : "");
    }
}

void ParentalGate::answer(int index) {
    if (!isOpen()) return;
    if (index < 0 || index >= static_cast<int>(offered_.size())) {
        Log::line("parental gate: no answer " + std::to_string(index));
        return;
    }
    if (offered_[index] != sum_) {
        Log::line("parental gate: wrong answer");
        close();
        return;
    }
    auto pass = std::move(onPass_);
    onPass_ = nullptr;
    onCancel_ = nullptr;
    if (panel) panel->setActive(false);
    pass();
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
