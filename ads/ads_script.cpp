#include "ads/ads_script.h"

#include <algorithm>

#include "ads/mob_ads_network.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "shell/game_manager.h"
#include "shell/pref_keys.h"

namespace tn {
namespace {

void setShown(const Ref<Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

// The menu music and the sound service keep their own volume.
bool keepsItsVolume(const Object& o) {
    return o.name == "BGMusic" || o.name == "SoundManager";
}

}  // namespace

void AdsScript::describe(ClassBuilder<AdsScript>& c) {
    c.field("personalizeObjectPopUp", &AdsScript::personalizeObjectPopUp)
        .field("UIButtons", &AdsScript::UIButtons)
        .field("showBannerAd", &AdsScript::showBannerAd)
        .field("showNetworkAds", &AdsScript::showNetworkAds)
        .field("exitPopUp", &AdsScript::exitPopUp)
        .field("websiteLink", &AdsScript::websiteLink)
        .field("websiteButton", &AdsScript::websiteButton)
        .field("parentalGate", &AdsScript::parentalGate)
        .field("buttonsWhichAreFalse", &AdsScript::buttonsWhichAreFalse)
        .field("audios", &AdsScript::audios)
        .method("PrivacyPolicyPopUpButtonPressed", &AdsScript::PrivacyPolicyPopUpButtonPressed)
        .method("PrivacyPolicyButtonPressed", &AdsScript::PrivacyPolicyButtonPressed)
        .method("WebsiteButtonPressed", &AdsScript::WebsiteButtonPressed)
        .method("OpenWebsiteAfterGate", &AdsScript::OpenWebsiteAfterGate);
}
TN_REGISTER_BEHAVIOUR(AdsScript);

void AdsScript::start() {
    Engine& engine = Engine::current();
    engine.system<Input>().setMultiTouch(true);
    Services& services = Services::get();
    const bool online = services.platform().isNetworkReachable();
    if (engine.activeSceneName() == kMainMenuScene) {
        Preferences& prefs = services.prefs();
        const bool consented = prefs.getInt(prefkeys::kConsent) == 1;
        if (online) {
            // The answer is recorded as it always was (stored files rely on the key): an
            // earlier acceptance counts, unless an answer is already stored. No answer makes
            // the ads personalised.
            if (consented && !prefs.hasKey(prefkeys::kConsentSet))
                prefs.setInt(prefkeys::kConsentSet, 1);
            if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
            GameManager::mobAdsInitialized = true;
        }
        hideButtons();
        if (!consented && GameManager::showPopUp) {
            startRoutine(consentSequence());
        } else {
            showButtons();
        }
    }
    GameManager::showAds = online && showNetworkAds;
    if (!GameManager::mobAdsInitialized) return;
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!showBannerAd) {
        if (ads) ads->HideBanner();
        GameManager::isBannerHide = true;
    } else if (GameManager::isBannerHide) {
        if (ads) ads->showBanner();
        GameManager::isBannerHide = false;
    }
}

Routine AdsScript::consentSequence() {
    co_await wait(1.0);
    setVolumes(kMutedVolume);
    setShown(personalizeObjectPopUp, true);
    setShown(websiteButton, false);
    setShown(exitPopUp, false);
    Engine::current().time.timeScale = 0;
}

void AdsScript::PrivacyPolicyPopUpButtonPressed() {
    setShown(personalizeObjectPopUp, false);
    setShown(websiteButton, true);
    showButtons();
    setShown(exitPopUp, true);
    Preferences& prefs = Services::get().prefs();
    prefs.setInt(prefkeys::kConsent, 1);
    prefs.setInt(prefkeys::kConsentSet, 1);
    Engine::current().time.timeScale = 1;
    setVolumes(kRestoredVolume);
}

void AdsScript::PrivacyPolicyButtonPressed() {
    hideButtons();
    setShown(personalizeObjectPopUp, true);
    setShown(exitPopUp, false);
}

void AdsScript::WebsiteButtonPressed() {
    if (!parentalGate) {
        Log::line("no parental gate: the privacy page stays closed");
        return;
    }
    parentalGate->Ask([self = Ref<AdsScript>(this)] {
        if (self) self->OpenWebsiteAfterGate();
    });
}

void AdsScript::OpenWebsiteAfterGate() {
    Services::get().platform().openUrl(websiteLink);
}

void AdsScript::hideButtons() {
    for (size_t i = 0; i < UIButtons.size(); ++i) {
        Object* button = UIButtons[i].get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        const bool known = std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(),
                                     index) != buttonsWhichAreFalse.end();
        if (!button->activeSelf() && !known) buttonsWhichAreFalse.push_back(index);
        button->setActive(false);
    }
}

void AdsScript::showButtons() {
    for (size_t i = 0; i < UIButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        if (std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), index) ==
            buttonsWhichAreFalse.end())
            setShown(UIButtons[i], true);
    }
}

void AdsScript::setVolumes(float volume) {
    audios.clear();
    for (Object* root : Engine::current().roots())
        root->visit([this](Object& o) {
            for (AudioSource* source : o.getAll<AudioSource>()) audios.emplace_back(source);
        });
    for (const Ref<AudioSource>& source : audios)
        if (source && !keepsItsVolume(source->object())) source->setVolume(volume);
}

}  // namespace tn
