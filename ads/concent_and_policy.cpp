/*
 * Asks for ad consent once and starts the ad network when an answer exists. If start() finds a
 * stored answer the ads start at once; otherwise the panel opens, and either button leads through
 * answer(), which stores the result, closes the panel and starts the ads. The privacy panel opens
 * and closes independently of this.
 */
#include "ads/concent_and_policy.h"

#include "ads/mob_ads_network.h"
#include "engine/services/services.h"
#include "shell/pref_keys.h"

namespace tn {
namespace {

void setShown(const Ref<Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

void initializeAds() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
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
    // The key's presence counts, not its value: a 0 stored by Decline also skips the panel.
    if (Services::get().prefs().hasKey(prefkeys::kConsentSet)) {
        initializeAds();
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
    initializeAds();
}

void ConcentAndPolicy::ShowPrivacy() {
    setShown(privacyPanel, true);
}

void ConcentAndPolicy::PrivacyOkay() {
    setShown(privacyPanel, false);
}

}  // namespace tn
