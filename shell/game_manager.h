#pragma once

// Process-wide game flags. They take their initial values when the process starts and keep
// them across scene changes; the scenes read and write them directly.
namespace tn {

struct GameManager {
    // The next loading screen shows its advertisement notice.
    static inline bool showAds = false;
    // The rate-us pop-up is on screen.
    static inline bool rateUsActive = false;
    // The advertising service was started in this run.
    static inline bool mobAdsInitialized = false;
    // Open the privacy pop-up on the main menu when consent is missing.
    static inline bool showPopUp = true;
    // The banner advertisement is hidden.
    static inline bool isBannerHide = false;

    // Puts every flag back to its value at process start. The game never calls it; tests do,
    // since they play many games in one process.
    static void restoreInitialValues();
};

}  // namespace tn
