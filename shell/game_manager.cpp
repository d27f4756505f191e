/*
 * Puts the static flags back one by one, matching their initialisers in the struct.
 */
#include "shell/game_manager.h"

namespace tn {

void GameManager::restoreInitialValues() {
    showAds = false;
    rateUsActive = false;
    mobAdsInitialized = false;
    showPopUp = true;
    isBannerHide = false;
}

}  // namespace tn
