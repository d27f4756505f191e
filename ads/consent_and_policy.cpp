#include "ads/consent_and_policy.h"

#include "engine/services/services.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"

namespace tn {
namespace {

void setShown(const Ref<Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

void ConcentAndPolicy::describe(ClassBuilder<ConcentAndPolicy>& c) {
    c.field("consentPanel", &ConcentAndPolicy::consentPanel)
        .field("privacyPanel", &ConcentAndPolicy::privacyPanel)
        .method("Accept", &ConcentAndPolicy::accept)
        .method("Decline", &ConcentAndPolicy::decline)
        .method("ShowPrivacy", &ConcentAndPolicy::showPrivacy)
        .method("PrivacyOkay", &ConcentAndPolicy::privacyOkay);
}
TN_REGISTER_BEHAVIOUR(ConcentAndPolicy);

void ConcentAndPolicy::start() {
    if (Services::get().prefs().hasKey(prefkeys::kConsentSet)) {
        if (AdFacade* ads = engine().system<GameState>().ads.get()) ads->initializeAds();
        setShown(consentPanel, false);
    } else {
        setShown(consentPanel, true);
    }
}

void ConcentAndPolicy::accept() {
    answer(1);
}

void ConcentAndPolicy::decline() {
    answer(0);
}

void ConcentAndPolicy::answer(int consent) {
    Services::get().prefs().setInt(prefkeys::kConsentSet, consent);
    setShown(consentPanel, false);
    if (AdFacade* ads = engine().system<GameState>().ads.get()) {
        ads->updateConsent();
        ads->initializeAds();
    }
}

void ConcentAndPolicy::showPrivacy() {
    setShown(privacyPanel, true);
}

void ConcentAndPolicy::privacyOkay() {
    setShown(privacyPanel, false);
}

}  // namespace tn
