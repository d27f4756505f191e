/*
 * Pins the scene numbering that the menu, the selection and the rooms share. Literal tables fix
 * the names and numbers first; the room list is then checked against the same lookups in both
 * directions, so a scene added or moved has to change these tables too.
 */
#include "shell/scene_catalogue.h"

#include <gtest/gtest.h>

#include <climits>

namespace tn {
namespace {

TEST(SceneCatalogue, NamesTheSixScenesByNumber) {
    const std::pair<int, std::string_view> kScenes[] = {
        {0, "1. MainMenu Scene"}, {1, "2. Selection Scene"}, {2, "3. Lounge Scene"},
        {3, "4. Bedroom Scene"},  {4, "5. Kitchen Scene"},   {5, "6. Washroom Scene"},
    };
    for (auto [number, name] : kScenes) EXPECT_EQ(sceneName(number), name) << number;
}

// The int extremes are included so that a range check which first does arithmetic on the number is
// caught too.
TEST(SceneCatalogue, NumbersOutsideTheTableNameNoScene) {
    for (int number : {-1, 6, 7, 100, INT_MIN, INT_MAX})
        EXPECT_EQ(sceneName(number), std::nullopt) << number;
}

TEST(SceneCatalogue, RoomsCountFromTheLounge) {
    const std::pair<std::string_view, int> kRooms[] = {{"3. Lounge Scene", 1},
                                                       {"4. Bedroom Scene", 2},
                                                       {"5. Kitchen Scene", 3},
                                                       {"6. Washroom Scene", 4}};
    for (auto [name, room] : kRooms) {
        // Scenes count from 0 with the menu and the selection first, so the kitchen, room 3, is
        // scene 4.
        int scene = room + 1;
        EXPECT_EQ(sceneName(scene), name);
        EXPECT_EQ(roomNumber(scene), room) << name;
    }
}

// The rooms' list is the catalogue: their scenes follow the selection, each room's scene is
// found from its number and back, and only the lounge and the kitchen mark the interstitial.
TEST(SceneCatalogue, EveryRoomOfTheListHasItsSceneAndNumber) {
    // Stops the test before a longer list could read past the four flags below.
    ASSERT_EQ(kRoomCount, 4);
    const bool kInterstitial[] = {true, false, true, false};
    for (int room = 1; room <= kRoomCount; ++room) {
        const int scene = roomScene(room);
        const RoomEntry& entry = kRooms[size_t(room - 1)];
        EXPECT_EQ(kRoomScenes[size_t(room - 1)], scene);
        EXPECT_EQ(roomNumber(scene), room);
        // Compares addresses: the lookup must return the list's own entry, not a copy.
        EXPECT_EQ(roomOfScene(scene), &entry);
        EXPECT_EQ(sceneName(scene), entry.scene);
        EXPECT_EQ(entry.interstitialPoint, kInterstitial[room - 1]) << entry.scene;
    }
    // 0 and 1 are real scenes but no rooms.
    for (int scene : {-1, 0, 1, roomScene(kRoomCount + 1), INT_MAX})
        EXPECT_EQ(roomOfScene(scene), nullptr) << scene;
}

TEST(SceneCatalogue, LoadingScreenIsLoadedByItsOwnName) {
    EXPECT_EQ(kLoadingSceneName, "LoadingScene");
}

}  // namespace
}  // namespace tn
