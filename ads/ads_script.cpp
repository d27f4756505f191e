/*
 * Runs the consent step of the main menu and sets the banner for the scene it starts in. On start
 * it hides the menu buttons, then either brings them back or, when no acceptance is stored and the
 * pop-up flag is set, starts a routine that waits a second, mutes, opens the pop-up and pauses.
 * Accepting undoes this and stores the answer. The advertising flags live in GameState, outside
 * this object.
 */
#include "ads/ads_script.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"
#include "shell/show.h"

namespace tn {
namespace {

// The menu music and the sound service keep their own volume.
bool keepsItsVolume(const Object& o) {
    // Compared with the name of the object that holds the source, so renaming either object would
    // bring its sound under the muting.
    return o.name == "BGMusic" || o.name == "SoundManager";
}

}  // namespace

void AdsScript::describe(ClassBuilder<AdsScript>& c) {
    c.field("personalizeObjectPopUp", &AdsScript::personalizeObjectPopUp)
        .field("UIButtons", &AdsScript::uiButtons)
        .field("showBannerAd", &AdsScript::showBannerAd)
        .field("showNetworkAds", &AdsScript::showNetworkAds)
        .field("exitPopUp", &AdsScript::exitPopUp)
        .field("websiteLink", &AdsScript::websiteLink)
        .field("websiteButton", &AdsScript::websiteButton)
        .field("parentalGate", &AdsScript::parentalGate)
        .field("buttonsWhichAreFalse", &AdsScript::buttonsWhichAreFalse)
        .field("audios", &AdsScript::audios)
        .method("PrivacyPolicyPopUpButtonPressed", &AdsScript::privacyPolicyPopUpButtonPressed)
        .method("PrivacyPolicyButtonPressed", &AdsScript::privacyPolicyButtonPressed)
        .method("WebsiteButtonPressed", &AdsScript::websiteButtonPressed);
}
TN_REGISTER_BEHAVIOUR(AdsScript);

void AdsScript::start() {
    engine().system<Input>().setMultiTouch(true);
    GameState& state = engine().system<GameState>();
    GameFlags& flags = state.flags;
    Services& services = Services::get();
    const bool online = services.platform().isNetworkReachable();
    if (engine().activeSceneName() == kMainMenuScene) {
        Preferences& prefs = services.prefs();
        const bool consented = prefs.getInt(prefkeys::kConsent) == 1;
        if (online) {
            // The answer is recorded as it always was (stored files rely on the key): an
            // earlier acceptance counts, unless an answer is already stored. No answer makes
            // the ads personalised.
            if (consented && !prefs.hasKey(prefkeys::kConsentSet))
                prefs.setInt(prefkeys::kConsentSet, 1);
            // Runs at each start of the menu while online; MobAdsNetwork returns at once when it
            // is already initialized.
            if (AdFacade* ads = state.ads.get()) ads->initializeAds();
            flags.mobAdsInitialized = true;
        }
        hideButtons();
        if (!consented && flags.showPopUp) {
            startRoutine(consentSequence());
        } else {
            showButtons();
        }
    }
    // Set ahead of the return below, so the flag is brought up to date even when advertising was
    // never started.
    flags.showAds = online && showNetworkAds;
    if (!flags.mobAdsInitialized) return;
    AdFacade* ads = state.ads.get();
    if (!showBannerAd) {
        if (ads) ads->hideBanner();
        flags.isBannerHide = true;
    } else if (flags.isBannerHide) {
        // Sent only when the flag says the banner was hidden earlier; a scene that follows one
        // with a banner sends nothing.
        if (ads) ads->showBanner();
        flags.isBannerHide = false;
    }
}

Routine AdsScript::consentSequence() {
    co_await wait(1.0);
    setVolumes(kMutedVolume);
    show(personalizeObjectPopUp, true);
    show(websiteButton, false);
    show(exitPopUp, false);
    engine().time.timeScale = 0;
}

void AdsScript::privacyPolicyPopUpButtonPressed() {
    show(personalizeObjectPopUp, false);
    show(websiteButton, true);
    showButtons();
    show(exitPopUp, true);
    Preferences& prefs = Services::get().prefs();
    prefs.setInt(prefkeys::kConsent, 1);
    prefs.setInt(prefkeys::kConsentSet, 1);
    engine().time.timeScale = 1;
    // Puts one fixed level, 0.5, on the sources it changes; their volumes from before the muting
    // are not kept.
    setVolumes(kRestoredVolume);
}

// Unlike consentSequence, this neither pauses nor mutes.
void AdsScript::privacyPolicyButtonPressed() {
    hideButtons();
    show(personalizeObjectPopUp, true);
    show(exitPopUp, false);
}

void AdsScript::websiteButtonPressed() {
    if (!parentalGate) {
        Log::line("no parental gate: the privacy page stays closed");
        return;
    }
    parentalGate->openAfterCheck(websiteLink);
}

// Records the index of each button that is already inactive before hiding it, so showButtons can
// leave it alone. Calls must alternate with showButtons: a second hide in a row would record the
// buttons hidden by the first. Recorded indices are not removed here.
void AdsScript::hideButtons() {
    for (size_t i = 0; i < uiButtons.size(); ++i) {
        Object* button = uiButtons[i].get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        const bool known = std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(),
                                     index) != buttonsWhichAreFalse.end();
        if (!button->activeSelf() && !known) buttonsWhichAreFalse.push_back(index);
        button->setActive(false);
    }
}

void AdsScript::showButtons() {
    for (size_t i = 0; i < uiButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        // With three buttons of which number 1 was inactive, the list holds 1, and only buttons 0
        // and 2 are shown.
        if (std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), index) ==
            buttonsWhichAreFalse.end())
            show(uiButtons[i], true);
    }
}

void AdsScript::setVolumes(float volume) {
    // The list is rebuilt at each call, because sources may have come or gone since the last one.
    audios.clear();
    for (Object* root : engine().roots())
        root->visit([this](Object& o) {
            for (AudioSource* source : o.getAll<AudioSource>()) audios.emplace_back(source);
        });
    for (const Ref<AudioSource>& source : audios)
        if (source && !keepsItsVolume(source->object())) source->setVolume(volume);
}

}  // namespace tn
