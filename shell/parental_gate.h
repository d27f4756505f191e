#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace tn {

// A small check that a grown-up passes and a young child does not, asked before the game
// leaves for an outside page. It shows a sum in written-out words ("seven plus five") and
// three numbers to choose from: the right number lets the waiting step run; a wrong number or
// the close button drops it. Works while the game stands still (no waits, no tweens).
class ParentalGate : public Behaviour {
    TN_BEHAVIOUR_CLASS(ParentalGate)
public:
    Ref<Object> panel;                   // shown while asking, above everything else
    Ref<Text> questionText;              // the sum in words
    std::vector<Ref<Text>> answerTexts;  // one number on each answer button

    void start() override;

    // Asks the question; `onPass` runs once the right answer is chosen, `onCancel` (optional)
    // when the gate closes without it. Asking again while open drops the earlier request.
    void ask(std::function<void()> onPass, std::function<void()> onCancel = {});
    bool isOpen() const;

    // Bound to the answer buttons: the index of the button chosen.
    void answer(int index);
    // Bound to the close button.
    void cancel();

    // The sum of the open question and the place of its right answer (-1 when closed).
    int rightAnswer() const { return isOpen() ? sum_ : -1; }
    int rightIndex() const { return isOpen() ? rightIndex_ : -1; }

private:
    void pose();
    void close();

    std::function<void()> onPass_;
    std::function<void()> onCancel_;
    int sum_ = 0;
    int rightIndex_ = 0;
    std::vector<int> offered_;
};

}  // namespace tn
