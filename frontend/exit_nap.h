#pragma once
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace tn {

// The exit question put to sleep while a panel of the menu takes the back key, and woken once
// the panel is shut and the key that shut it is let go, so that one press never does both.
class ExitNap {
public:
    // Puts the question's object to sleep, unless it is asleep already or hidden.
    void sleep(const Ref<Object>& exitPopUp) {
        if (!exitPopUp || !exitPopUp->activeSelf()) return;
        exitPopUp->setActive(false);
        asleep_ = true;
    }
    // Called every frame: wakes it when nothing holds the back key any more.
    void wakeWhenFree(const Ref<Object>& exitPopUp, bool panelOpen, const Input& input) {
        if (!asleep_ || panelOpen || input.backKeyHeld()) return;
        asleep_ = false;
        if (exitPopUp) exitPopUp->setActive(true);
    }

private:
    bool asleep_ = false;
};

}  // namespace tn
