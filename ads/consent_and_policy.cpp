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
        .method("Accept", &ConcentAndPolicy::Accept)
        .method("Decline", &ConcentAndPolicy::Decline)
        .method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy)
        .method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}
TN_REGISTER_BEHAVIOUR(ConcentAndPolicy);

void ConcentAndPolicy::start() {
    if (Services::get().prefs().hasKey(prefkeys::kConsentSet)) {
        if (AdFacade* ads = engine().system<GameState>().ads.get()) ads->InitializeAds();
        setShown(consentPanel, false);
    } else {
        setShown(consentPanel, true);
    }
}

void ConcentAndPolicy::Accept() {
    answer(1);
}

void ConcentAndPolicy::Decline() {
    answer(0);
}

void ConcentAndPolicy::answer(int consent) {
    Services::get().prefs().setInt(prefkeys::kConsentSet, consent);
    setShown(consentPanel, false);
    if (AdFacade* ads = engine().system<GameState>().ads.get()) {
        ads->UpdateConsent();
        ads->InitializeAds();
    }
}

void ConcentAndPolicy::ShowPrivacy() {
    setShown(privacyPanel, true);
}

void ConcentAndPolicy::PrivacyOkay() {
    setShown(privacyPanel, false);
}

}  // namespace tn
