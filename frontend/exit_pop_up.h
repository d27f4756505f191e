#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// The exit confirmation: the device's back key opens a pop-up that asks whether to leave the
// game; yes quits, no closes the pop-up and brings back the controls it hid.
class ExitPopUp : public Behaviour {
    TN_BEHAVIOUR_CLASS(ExitPopUp)
public:
    Ref<Object> exitPopBg;
    Ref<Object> blackTexture;  // dims what lies behind the pop-up
    std::vector<Ref<Object>> arrayOfButtonsToHide;
    Ref<AudioSource> buttonAudioSource;
    ClipRef buttonClickSound;

    void start() override;
    void update() override;

    // Opens the pop-up as the back key does; bound to the menu's exit button.
    void openPopUp();
    void yesButton();
    void noButton();

private:
    void show(bool shown);
    void click();
};

}  // namespace tn
