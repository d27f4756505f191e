#pragma once
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace tn {

class Engine;

// The grown-ups' check, and the one way the game opens a link. Each question names four digits
// in words, in a random order ("seven, two, five, nine"); the grown-up types them on a pad of
// big keys and confirms. A parent reads the words at a glance; a child who knows the digits but
// cannot read yet can only guess. A confirm with fewer than four digits is ignored: it says
// nothing about the answer, so counting it would only make a parent's slip cost a wait.
//
// A wrong answer makes the check rest before it asks again, longer each time: 30 s, then 1, 2
// and 4 minutes (and 4 minutes from then on), shown as a calm message with the time left. The
// count and the rest live in the game state, so closing the check, a new question or another
// scene changes neither; they count real time, so a paused game (time scale 0) waits as well.
// The right answer starts the schedule again: the next asking finds a child alone at worst, and
// a child starting from a fresh schedule has the odds below.
//
// The odds of random tapping, over ten minutes: each confirmed answer matches with probability
// 1/10^4, whatever was typed, since the digits are drawn uniformly and never shown as digits.
// The rests before the 2nd to 6th answer add up to 30, 90, 210, 450 and 690 s, so ten minutes
// hold at most 5 answers: P(pass) <= 1 - (1 - 10^-4)^5 < 5.0e-4, below 1 in 2,000. Past the
// first ten minutes a 4-minute rest allows at most 3 answers in any ten.
//
// Every text it shows comes from the texts' tables in the language in force: the question and
// rest messages (keys with `{digits}` and `{time}` places) and the digits' words (the table's
// number words); a change of language rewrites the question on screen with the same digits. Its
// draws come from the game's one source of chance, seeded by `--seed`.
class ParentalGate : public Behaviour {
    TN_BEHAVIOUR_CLASS(ParentalGate)
public:
    static constexpr int kDigits = 4;
    static constexpr double kRests[] = {30, 60, 120, 240};  // seconds, after the 1st, 2nd ...

    Ref<Object> panel;       // shown while open, above everything else
    Ref<Object> pad;         // the question, what is typed, the keys and "new question"
    Ref<Text> questionText;  // the question in words
    Ref<Text> entryText;     // what is typed so far, a blank for each digit still to come
    Ref<Object> restNote;    // the calm message while the check rests
    Ref<Text> restText;      // its words, with the time left
    std::string questionKey = "check.question";  // `{digits}` is replaced by the digit words
    std::string digitSeparator = ", ";
    std::string restKey = "check.rest";  // `{time}` is replaced by the time left, as 1:05

    void start() override;
    void update() override;

    // Asks, and opens `url` once the right answer is confirmed; `onOpened` then runs, or
    // `onCancel` when the check closes without it. Asking again while open drops the earlier
    // request. Nothing else in the game opens a link.
    void openAfterCheck(std::string url, std::function<void()> onOpened = {},
                        std::function<void()> onCancel = {});
    // Asks, and runs `onPassed` once the right answer is confirmed (the grown-ups' own screens,
    // which open no link), or `onCancel` when the check closes without it.
    void passThen(std::function<void()> onPassed, std::function<void()> onCancel = {});
    bool isOpen() const { return open_; }
    bool resting() const;

    // Bound to the pad's keys.
    void digit(int value);
    void erase();
    void confirm();
    // Bound to the new-question button: other digits, what was typed cleared.
    void newQuestion();
    // Bound to the close button.
    void cancel();

    // The digits of the question on screen ("" while closed or resting), for the test driver.
    std::string rightAnswer() const { return asking() ? answer_ : std::string(); }
    const std::string& entered() const { return entered_; }

    // The first check of the scene (or of an object kept alive), or none.
    static ParentalGate* find(Engine& engine);

private:
    bool asking() const { return isOpen() && !resting(); }
    void pose();
    void showEntry();
    void showQuestion();
    void showRest();
    void close();
    void ask(std::function<void()> onPassed, std::function<void()> onCancel);

    bool open_ = false;
    std::string url_;  // the link to open once passed; empty for passThen
    std::function<void()> onPassed_;
    std::function<void()> onCancel_;
    std::string answer_;
    std::string entered_;
    bool restShown_ = false;
    long restSecondsShown_ = -1;
    std::string languageShown_;  // the language of the texts on screen
};

}  // namespace tn
