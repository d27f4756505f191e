/*
 * Puts a one-time consent question in front of the ad facade. Both buttons end in answer() and
 * both start the ads; they differ only in the number stored, 1 or 0. The facade in GameState is
 * optional: without one the answer is still stored and the panel still closes.
 */
#include "ads/consent_and_policy.h"

#include "engine/services/services.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"
#include "shell/show.h"

namespace tn {
namespace {}  // namespace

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
    // A stored refusal is an answer too, so the value is not read here.
    if (Services::get().prefs().hasKey(prefkeys::kConsentSet)) {
        if (AdFacade* ads = engine().system<GameState>().ads.get()) ads->initializeAds();
        show(consentPanel, false);
    } else {
        show(consentPanel, true);
    }
}

void ConcentAndPolicy::accept() {
    answer(1);
}

void ConcentAndPolicy::decline() {
    answer(0);
}

void ConcentAndPolicy::answer(int consent) {
    // Stored before the ads start, so code run by initializeAds() already finds the answer.
    Services::get().prefs().setInt(prefkeys::kConsentSet, consent);
    show(consentPanel, false);
    if (AdFacade* ads = engine().system<GameState>().ads.get()) ads->initializeAds();
}

void ConcentAndPolicy::showPrivacy() {
    show(privacyPanel, true);
}

void ConcentAndPolicy::privacyOkay() {
    show(privacyPanel, false);
}

}  // namespace tn
