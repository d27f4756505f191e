#pragma once
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// The whole house is clean: the first time the fourth room is passed, the selection screen
// opens with a party over it. The four rooms come up one by one, each getting its tick, the
// mascot cheers, confetti rains from the top and a fanfare plays; then the way-on button comes
// up, and it (or the back key) lets the child on to the screen.
class HouseCelebration : public Behaviour {
    TN_BEHAVIOUR_CLASS(HouseCelebration)
public:
    Ref<Object> panel;                  // the whole party, hidden at first
    std::vector<Ref<Object>> rooms;     // the rooms' pictures, in room order
    std::vector<Ref<Object>> ticks;     // one per room, shown as it comes up
    Ref<Object> mascot;                 // cheers (its animator) once every room is up
    Ref<Object> continueButton;         // shown at the end
    Ref<Object> confettiPiece;          // a UI picture cloned for every piece that falls
    std::vector<Color> confettiColors;  // a piece takes one of these at random
    int confettiCount = 36;
    ClipRef fanfare, popSound;
    std::vector<ClipRef> cheers;

    void start() override;
    void update() override;

    void celebrate();
    // The way-on button.
    void close();
    // Up, or just closed by a back key that is still held: the screen below leaves it alone.
    bool busy() const;

private:
    Routine party();
    void dropConfetti();
    void fall(Object& piece, float delay);
    void fallAgain(Ref<Object> piece);

    bool shown_ = false;
    bool closedByBack_ = false;
};

}  // namespace tn
