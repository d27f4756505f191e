#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace tn {

// 0 to 99 in words: "seven", "fifteen", "forty", "forty-seven".
std::string numberInWords(int n);

// A check that a grown-up passes and a young child does not, asked before the game leaves for
// an outside page. Each time it opens it draws a new question in written-out words, a sum or a
// product whose answer has two digits ("forty-seven plus twenty-six", "seven times eight"),
// and offers one number per answer button. The right number lets the waiting step run; a wrong
// one opens nothing and says gently that a grown-up is needed, with a new question on offer;
// the close button drops the waiting step. Works while the game stands still (no waits, no
// tweens). Its draws come from the game's one source of chance, seeded by `--seed`.
class ParentalGate : public Behaviour {
    TN_BEHAVIOUR_CLASS(ParentalGate)
public:
    Ref<Object> panel;                   // shown while asking, above everything else
    Ref<Text> questionText;              // the question in words
    std::vector<Ref<Text>> answerTexts;  // one number on each answer button
    Ref<Object> answers;                 // the answer buttons, shown with a question
    Ref<Object> wrongNote;               // "a grown-up is needed" and the new-question button

    void start() override;

    // Asks a new question; `onPass` runs once the right answer is chosen, `onCancel` (optional)
    // when the gate closes without it. Asking again while open drops the earlier request.
    void ask(std::function<void()> onPass, std::function<void()> onCancel = {});
    bool isOpen() const;

    // Bound to the answer buttons: the index of the button chosen.
    void answer(int index);
    // Bound to the new-question button of the wrong-answer note.
    void newQuestion();
    // Bound to the close button.
    void cancel();

    // The answer of the open question and the place of its button (-1 when closed or while
    // the wrong-answer note shows).
    int rightAnswer() const { return asking() ? answer_ : -1; }
    int rightIndex() const { return asking() ? rightIndex_ : -1; }
    const std::vector<int>& offered() const { return offered_; }

private:
    bool asking() const { return isOpen() && !wrong_; }
    void pose();
    void showWrongNote(bool wrong);
    void close();

    std::function<void()> onPass_;
    std::function<void()> onCancel_;
    int answer_ = 0;
    int rightIndex_ = 0;
    bool wrong_ = false;
    std::string question_;
    std::vector<int> offered_;
};

}  // namespace tn
