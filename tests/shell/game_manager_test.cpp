/*
 * Checks the static flags of GameManager through one table of addresses and first values, so both
 * tests cover the same flags.
 */
#include "shell/game_manager.h"

#include <gtest/gtest.h>

namespace tn {
namespace {

struct Flag {
    const char* name;
    bool* value;
    bool initial;
};

const Flag kFlags[] = {
    {"showAds", &GameManager::showAds, false},
    {"rateUsActive", &GameManager::rateUsActive, false},
    {"mobAdsInitialized", &GameManager::mobAdsInitialized, false},
    {"showPopUp", &GameManager::showPopUp, true},
    {"isBannerHide", &GameManager::isBannerHide, false},
};

TEST(GameManager, FlagsStartAtTheirInitialValues) {
    for (const Flag& f : kFlags) EXPECT_EQ(*f.value, f.initial) << f.name;
}

TEST(GameManager, RestoreInitialValuesUndoesEveryChange) {
    // Inverting moves each flag off its initial value, so one that the restore skips would fail
    // below.
    for (const Flag& f : kFlags) *f.value = !f.initial;
    GameManager::restoreInitialValues();
    for (const Flag& f : kFlags) EXPECT_EQ(*f.value, f.initial) << f.name;
}

}  // namespace
}  // namespace tn
