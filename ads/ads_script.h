#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "shell/parental_gate.h"

namespace tn {

// The consent controller of the main menu. It starts the advertising service when the device is
// online, shows the consent pop-up (game paused, sounds silenced) until the player accepts,
// shows or hides the banner for its scene and asks the next loading screen for its ad notice.
class AdsScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(AdsScript)
public:
    static constexpr const char* kMainMenuScene = "1. MainMenu Scene";
    static constexpr float kMutedVolume = 0;
    static constexpr float kRestoredVolume = 0.5f;

    Ref<Object> personalizeObjectPopUp;  // the consent pop-up, hidden at first
    std::vector<Ref<Object>> uiButtons;  // hidden while the pop-up is up
    bool showBannerAd = false;
    bool showNetworkAds = false;
    Ref<Object> exitPopUp;  // disabled while the pop-up is up
    std::string websiteLink;
    Ref<Object> websiteButton;
    Ref<ParentalGate> parentalGate;  // asked before the privacy page opens
    // Indices of UIButtons that were already hidden when they were hidden; they stay hidden.
    std::vector<int> buttonsWhichAreFalse;
    std::vector<Ref<AudioSource>> audios;  // the sources found at the last volume change

    void start() override;

    // Accept button of the pop-up.
    void privacyPolicyPopUpButtonPressed();
    // Opens the pop-up again from a menu button.
    void privacyPolicyButtonPressed();
    // Asks a grown-up first; the gate opens the privacy page once it is passed.
    void websiteButtonPressed();

private:
    Routine consentSequence();
    void hideButtons();
    void showButtons();
    void setVolumes(float volume);
};

}  // namespace tn
