#include "frontend/exit_pop_up.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/services.h"

namespace tn {

void ExitPopUp::describe(ClassBuilder<ExitPopUp>& c) {
    c.field("ExitPopBg", &ExitPopUp::ExitPopBg)
        .field("blackTexture", &ExitPopUp::blackTexture)
        .field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide)
        .field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
        .field("buttonClickSound", &ExitPopUp::buttonClickSound)
        .method("OpenPopUp", &ExitPopUp::OpenPopUp)
        .method("YesButton", &ExitPopUp::YesButton)
        .method("NoButton", &ExitPopUp::NoButton);
}
TN_REGISTER_BEHAVIOUR(ExitPopUp);

void ExitPopUp::start() {
    if (ExitPopBg) ExitPopBg->setActive(false);
    if (blackTexture) blackTexture->setActive(false);
}

// A held key opens the pop-up once: after that it is shown.
void ExitPopUp::update() {
    if (!ExitPopBg || ExitPopBg->activeSelf()) return;
    if (!engine().system<Input>().backKeyHeld()) return;
    Log::line("Exit Button Pressed");
    show(true);
}

void ExitPopUp::OpenPopUp() {
    click();
    show(true);
}

void ExitPopUp::YesButton() {
    click();
    Services::get().platform().quit();
}

void ExitPopUp::NoButton() {
    click();
    show(false);
}

void ExitPopUp::show(bool shown) {
    if (ExitPopBg) ExitPopBg->setActive(shown);
    if (blackTexture) blackTexture->setActive(shown);
    for (const Ref<Object>& button : arrayOfButtonsToHide)
        if (button) button->setActive(!shown);
}

void ExitPopUp::click() {
    if (buttonAudioSource) buttonAudioSource->playOneShot(buttonClickSound);
}

}  // namespace tn
