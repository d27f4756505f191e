// The plate game in the kitchen's pop-up: food falls, is caught on the plate of its colour and
// fills the bar; a bomb puffs three catches and a plate of every stack away; the catch floor
// takes what was missed.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "kitchen_fixture.h"

namespace tn::test {
namespace {

using K = KitchenPopUps;
constexpr double kFirstItem = 6.05;  // the dialogue box for 5 s, then 1 s

// The game opened with only `kind` falling ("apple", "cake" or "bomb"); the first one is in
// the air.
void openWith(K& k, const std::string& kind) {
    k.room->items = {&k.at("platePopUp/" + kind)};
    k.openPlates();
    EXPECT_TRUE(k.shown("UI/bar"));
    EXPECT_TRUE(k.shown("platePopUp/bubble"));
    k.seconds(kFirstItem);
    ASSERT_EQ(k.room->instantiatedItems.size(), 1u);
}

Object& newest(K& k) {
    return *k.room->instantiatedItems.back();
}

// The newest item taken to the plate of its colour.
void catchNewest(K& k) {
    Object& item = newest(k);
    const std::string plate =
        item.tag == "green" ? "platePopUp/greenPlate" : "platePopUp/pinkPlate";
    k.carry(item.position().xy(), k.where(plate));
}

void waitForNext(K& k) {
    const size_t before = k.room->instantiatedItems.size();
    for (int i = 0; i < 70 && k.room->instantiatedItems.size() <= before; ++i) k.rest();
}

float barShown(K& k) {
    return k.at("UI/bar/fill").get<Image>()->fillAmount();
}

TEST(PlateGame, TheTenthCatchFillsTheBarAndClosesTheGame) {
    K k;
    openWith(k, "apple");
    EXPECT_EQ(newest(k).name, "apple");
    EXPECT_EQ(newest(k).position().x, 0);
    EXPECT_NEAR(newest(k).position().y, 3, 0.01f) << "falling from the top";
    Vec3 top = k.at("platePopUp/greenPlate").position();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        catchNewest(k);
        EXPECT_EQ(k.room->selectedItem, nullptr);
        EXPECT_EQ(k.times("effect stepDone"), 1);
        if (n < 10) {
            EXPECT_NEAR(k.room->fillAmount, 0.1f * float(n), 1e-4f);
            EXPECT_FALSE(k.room->plateGame.barFull);
            // Each plate 0.2 over the last, and drawn over it.
            ASSERT_EQ(k.room->instantiatedGreenPlate.size(), size_t(n));
            Object& plate = *k.room->instantiatedGreenPlate.back();
            EXPECT_NEAR(plate.position().y, top.y + 0.2f, 1e-4f);
            EXPECT_EQ(plate.get<SpriteRenderer>()->sortingOrder(), 10 + n);
            top = plate.position();
            k.seconds(0.5);
            EXPECT_NEAR(barShown(k), k.room->fillAmount, 1e-3f) << "the bar moves over 0.5 s";
            waitForNext(k);
        }
    }
    EXPECT_TRUE(k.room->plateGame.barFull);
    EXPECT_EQ(k.room->fillAmount, 0);
    EXPECT_TRUE(k.room->instantiatedItems.empty());
    k.seconds(2.55);
    EXPECT_FALSE(k.shown("platePopUp"));
    EXPECT_FALSE(k.shown("UI/bar"));
    EXPECT_EQ(k.room->miniGameObject, nullptr);
    EXPECT_TRUE(k.room->instantiatedGreenPlate.empty());
    EXPECT_EQ(k.room->tasks.size(), 1u);
}

TEST(PlateGame, ABombTakesThreeCatchesAndThePlateOnTopOfEveryStack) {
    K k;
    openWith(k, "apple");
    catchNewest(k);
    for (const char* kind : {"cake", "apple", "cake"}) {
        k.room->items = {&k.at(std::string("platePopUp/") + kind)};
        waitForNext(k);
        catchNewest(k);
    }
    ASSERT_EQ(k.room->instantiatedGreenPlate.size(), 2u);
    ASSERT_EQ(k.room->instantiatedPinkPlate.size(), 2u);
    EXPECT_NEAR(k.room->fillAmount, 0.4f, 1e-4f);
    const Ref<Object> greenTop = k.room->instantiatedGreenPlate.back();

    k.room->items = {&k.at("platePopUp/bomb")};
    const struct {
        float fill;
        size_t plates;
    } kBombs[] = {{0.1f, 1}, {0, 0}, {0, 0}};  // three catches off; then empty; then nothing left
    for (const auto& b : kBombs) {
        waitForNext(k);
        Ref<Object> bomb = &newest(k);
        ASSERT_EQ(bomb->name, "bomb");
        k.times("");
        k.tap(bomb->position().xy());
        EXPECT_EQ(k.times("effect puff"), 1);
        EXPECT_FALSE(bomb);  // gone at the frame's end
        EXPECT_NEAR(k.room->fillAmount, b.fill, 1e-4f);
        EXPECT_EQ(k.room->instantiatedGreenPlate.size(), b.plates);
        EXPECT_EQ(k.room->instantiatedPinkPlate.size(), b.plates);
        EXPECT_EQ(k.room->greenSortingOrder, 10 + int(b.plates));
        EXPECT_EQ(k.room->pinkSortingOrder, 20 + int(b.plates));
        EXPECT_EQ(k.room->brownSortingOrder, 30) << "an empty stack is left alone";
        EXPECT_EQ(k.room->selectedItem, nullptr);
    }
    EXPECT_FALSE(greenTop);
}

// Every item in play taken away, as if it had never come.
void clearItems(K& k) {
    for (const Ref<Object>& item : k.room->instantiatedItems) k.engine.destroy(*item);
    k.room->instantiatedItems.clear();
}

float pullOfNewest(K& k) {
    return newest(k).get<RigidBody2D>()->gravityScale();
}

// Food missed and bombs touched make the next food fall slower, a step at a time to the floor
// of the ease; each catch steps back towards the game as designed.
TEST(PlateGame, EachMissSlowsTheNextFoodAndEachCatchStepsBack) {
    K k;
    openWith(k, "apple");
    EXPECT_FLOAT_EQ(pullOfNewest(k), 0.05f) << "as designed";
    const struct {
        const char* event;
        int level;
    } kEvents[] = {{"fell", 1}, {"bomb", 2}, {"fell", 3}, {"fell", 3}, {"caught", 2}};
    for (const auto& e : kEvents) {
        SCOPED_TRACE(e.event);
        if (std::string(e.event) == "fell") {
            k.room->itemFell(newest(k));
        } else if (std::string(e.event) == "bomb") {
            k.room->items = {&k.at("platePopUp/bomb")};
            clearItems(k);
            waitForNext(k);
            ASSERT_EQ(k.room->instantiatedItems.size(), 1u);
            k.tap(newest(k).position().xy());
            k.room->items = {&k.at("platePopUp/apple")};
        } else {
            catchNewest(k);
        }
        EXPECT_EQ(k.room->plateEase.level(), e.level);
        waitForNext(k);
        EXPECT_NEAR(pullOfNewest(k), 0.05f * k.room->plateEase.ease(0.45f), 1e-6f);
    }
    EXPECT_LT(pullOfNewest(k), 0.05f);
}

// The same draw of templates lets fewer bombs through once the game has eased off.
TEST(PlateGame, AnEasedGameDropsFewerBombs) {
    auto bombShare = [](int misses) {
        K k;
        for (int i = 0; i < misses; ++i) k.room->plateEase.missed();
        k.room->items = {&k.at("platePopUp/apple"), &k.at("platePopUp/bomb")};
        k.room->delayTime = 0.02f;
        k.openPlates();
        int bombs = 0, all = 0;
        while (all < 300) {
            k.rest();
            for (const Ref<Object>& item : k.room->instantiatedItems) bombs += item->name == "bomb";
            all += int(k.room->instantiatedItems.size());
            clearItems(k);
        }
        return float(bombs) / float(all);
    };
    EXPECT_NEAR(bombShare(0), 0.5f, 0.08f);
    // Kept at a quarter, else drawn again: 0.5 * (0.25 + 0.75 * 0.5).
    EXPECT_NEAR(bombShare(3), 0.31f, 0.08f);
}

TEST(PlateGame, AFoodHeldStillOverItsPlateIsCaughtOnItsFirstMove) {
    K k;
    openWith(k, "apple");
    Ref<Object> apple = &newest(k);
    k.down(apple->position().xy());
    ASSERT_EQ(k.room->selectedItem, apple);
    EXPECT_FALSE(k.room->stop) << "a held food blocks no other touch";
    k.move({0, 0});

    // Over the pink plate nothing happens; the green plate brought under the food held still
    // does not catch it either, until the food moves.
    k.move(k.where("platePopUp/pinkPlate"));
    EXPECT_EQ(k.room->selectedItem, apple);
    k.move({0, 0});
    k.at("platePopUp/greenPlate").setPosition({0, 0, 0});
    k.frames(5);
    for (int i = 0; i < 5; ++i) k.move({0, 0});
    EXPECT_TRUE(k.room->instantiatedGreenPlate.empty()) << "held still";
    EXPECT_EQ(k.room->selectedItem, apple);
    k.move({0.05f, 0});
    EXPECT_EQ(k.room->instantiatedGreenPlate.size(), 1u);
    EXPECT_EQ(k.room->selectedItem, nullptr);
    EXPECT_FALSE(apple);
    k.up();

    // Let go over the wrong plate, a food falls on where it was let go.
    waitForNext(k);
    Ref<Object> next = &newest(k);
    k.carry(next->position().xy(), k.where("platePopUp/pinkPlate") + Vec2{0, 1.5f});
    ASSERT_TRUE(next);
    const float letGo = next->position().y;
    k.seconds(0.5);
    EXPECT_LT(next->position().y, letGo);
    EXPECT_NEAR(next->position().x, 3, 1e-3f);
}

TEST(PlateGame, FoodKeepsComingWhileOneIsHeldAndNoneOnceTheBarIsFull) {
    K k;
    openWith(k, "apple");
    k.down(newest(k).position().xy());
    k.seconds(3.0);
    EXPECT_EQ(k.room->instantiatedItems.size(), 4u) << "one a second";
    k.up();

    k.room->fillAmount = 0.95f;
    catchNewest(k);
    EXPECT_TRUE(k.room->plateGame.barFull);
    EXPECT_TRUE(k.room->instantiatedItems.empty());
    k.seconds(2.0);
    EXPECT_TRUE(k.room->plateGame.itemDue) << "the pending timer still rings";
    EXPECT_TRUE(k.room->instantiatedItems.empty());
}

// Every copy of a food carries its template's name: the one that fell is the one that goes.
TEST(CatchFloor, TheFoodThatFellIsTheOneThatLeaves) {
    K k;
    openWith(k, "apple");
    waitForNext(k);
    ASSERT_EQ(k.room->instantiatedItems.size(), 2u);
    const Ref<Object> first = k.room->instantiatedItems[0];
    const Ref<Object> second = k.room->instantiatedItems[1];
    ASSERT_EQ(first->name, second->name);
    second->setPosition({0, -4.6f, 0});
    k.frames(3);
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    EXPECT_EQ(k.room->instantiatedItems, std::vector<Ref<Object>>{first});

    // Something that is not in play touches the floor: nothing happens.
    k.at("platePopUp/greenPlate").setPosition({-3, -4.6f, 0});
    k.frames(3);
    EXPECT_TRUE(k.shown("platePopUp/greenPlate"));
    EXPECT_EQ(k.room->instantiatedItems.size(), 1u);
}

// ---- the hint when the child stops ----

constexpr double kIdle = RoomController::kIdleHintSeconds;

bool handShown(K& k) {
    return k.shown("idleHint");
}

// The food with time left to be caught that lands first, taken to its plate: after the idle
// time the hand comes down on it, draws it to the plate, and comes back to it as it falls.
TEST(PlateHint, TheHandTakesTheFoodNextToLandToItsPlate) {
    K k;
    openWith(k, "apple");  // the dialogue box ended a second ago
    k.seconds(kIdle - 1.1);
    EXPECT_FALSE(handShown(k));
    k.seconds(0.2);
    ASSERT_TRUE(handShown(k));
    // Apples come every second at x 0: the first is too low by now, the second is the one.
    ASSERT_GE(k.room->instantiatedItems.size(), 3u);
    Object& first = *k.room->instantiatedItems[0];
    Object& second = *k.room->instantiatedItems[1];
    EXPECT_LT(colliderBounds(&first)->min.y, -0.5f);
    EXPECT_NEAR(k.where("idleHint").y, fingertipOn(second).y, 0.05f);
}

// The hand keeps to its food while that one falls on: down on it, to the plate, back on it.
TEST(PlateHint, TheHandDrawsItsFoodToThePlateAndComesBackToIt) {
    K k;
    k.at("platePopUp/apple").get<RigidBody2D>()->setGravityScale(0.02f);
    openWith(k, "apple");
    k.seconds(kIdle - 0.9);
    ASSERT_TRUE(handShown(k));
    Object& food = *k.room->instantiatedItems[0];
    const Vec3 onIt = fingertipOn(food);
    EXPECT_NEAR(k.where("idleHint").x, onIt.x, 1e-4f);
    EXPECT_NEAR(k.where("idleHint").y, onIt.y, 0.05f);
    k.seconds(RoomController::kStrokePressAt + RoomController::kStrokeDrawSeconds);
    const Vec3 onPlate = fingertipOn(k.at("platePopUp/greenPlate"));
    EXPECT_NEAR(k.where("idleHint").x, onPlate.x, 1e-4f);
    EXPECT_NEAR(k.where("idleHint").y, onPlate.y, 1e-4f);
    k.seconds(RoomController::kStrokeSeconds - RoomController::kStrokePressAt -
              RoomController::kStrokeDrawSeconds + 0.1);
    EXPECT_NEAR(k.where("idleHint").y, fingertipOn(food).y, 1e-4f) << "back on the food";
    EXPECT_LT(colliderBounds(&food)->min.y, -0.5f) << "low by now, and still the hand's";
}

TEST(PlateHint, GoesWithAPickAndComesBackAnIdleTimeAfterTheRelease) {
    K k;
    openWith(k, "apple");
    k.seconds(kIdle);
    ASSERT_TRUE(handShown(k));
    Object& food = newest(k);
    k.down(food.position().xy());
    EXPECT_FALSE(handShown(k));
    k.seconds(kIdle + 0.5);
    EXPECT_FALSE(handShown(k)) << "a food held";
    k.up();
    k.seconds(kIdle - 0.1);
    EXPECT_FALSE(handShown(k));
    k.seconds(0.2);
    EXPECT_TRUE(handShown(k));
}

TEST(PlateHint, NoHandForBombs) {
    K k;
    openWith(k, "bomb");
    k.seconds(kIdle + 3);
    EXPECT_FALSE(handShown(k));
}

}  // namespace
}  // namespace tn::test
