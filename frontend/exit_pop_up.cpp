/*
 * Shows and hides an exit confirmation. The back key and openPopUp both go through show, which
 * switches the pop-up and its dimmer on and the listed buttons off, or the reverse. References
 * left empty are skipped.
 */
#include "frontend/exit_pop_up.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/services.h"

namespace tn {

void ExitPopUp::describe(ClassBuilder<ExitPopUp>& c) {
    c.field("ExitPopBg", &ExitPopUp::exitPopBg)
        .field("blackTexture", &ExitPopUp::blackTexture)
        .field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide)
        .field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
        .field("buttonClickSound", &ExitPopUp::buttonClickSound)
        .method("OpenPopUp", &ExitPopUp::openPopUp)
        .method("YesButton", &ExitPopUp::yesButton)
        .method("NoButton", &ExitPopUp::noButton);
}
TN_REGISTER_BEHAVIOUR(ExitPopUp);

void ExitPopUp::start() {
    // Not show(false), which would also activate every button in the list.
    if (exitPopBg) exitPopBg->setActive(false);
    if (blackTexture) blackTexture->setActive(false);
}

// A held key opens the pop-up once: after that it is shown.
void ExitPopUp::update() {
    // Without a background object there is nothing to tell whether the pop-up is open, so the key
    // is ignored.
    if (!exitPopBg || exitPopBg->activeSelf()) return;
    if (!engine().system<Input>().backKeyHeld()) return;
    Log::line("Exit Button Pressed");
    // Unlike openPopUp, the key plays no click sound.
    show(true);
}

void ExitPopUp::openPopUp() {
    click();
    show(true);
}

void ExitPopUp::yesButton() {
    click();
    Services::get().platform().quit();
}

void ExitPopUp::noButton() {
    click();
    show(false);
}

void ExitPopUp::show(bool shown) {
    if (exitPopBg) exitPopBg->setActive(shown);
    if (blackTexture) blackTexture->setActive(shown);
    for (const Ref<Object>& button : arrayOfButtonsToHide)
        if (button) button->setActive(!shown);
}

void ExitPopUp::click() {
    if (buttonAudioSource) buttonAudioSource->playOneShot(buttonClickSound);
}

}  // namespace tn
