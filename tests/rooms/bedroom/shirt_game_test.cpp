// The bedroom's shirt game: spots tapped in order spread each shirt's colour series; a finished
// shirt leaves, the next comes in, and after the last the pop-up closes.
#include <gtest/gtest.h>

#include "bedroom_fixture.h"

namespace tn::test {
namespace {

const std::string kGame = "shirtPopUp/";

std::string spot(int i) {
    return kGame + "spot#" + std::to_string(i);
}

// The pop-up open and its bubble gone: the first spot's hint shows.
void openGame(BedroomPopUps& r) {
    r.room->popUps.miniGameReady = true;
    r.tap(r.where("easel"));
    ASSERT_TRUE(r.shown("shirtPopUp"));
    r.seconds(5.05);
}

TEST(ShirtGame, TheBubbleHoldsEveryTapForFiveSeconds) {
    BedroomPopUps r;
    r.room->popUps.miniGameReady = true;
    r.tap(r.where("easel"));
    EXPECT_TRUE(r.shown(kGame + "bubble"));
    r.seconds(4.9);
    r.tap(r.where(spot(0)));
    EXPECT_EQ(r.picture(kGame + "Shirt 2"), "part");
    EXPECT_FALSE(r.shown(kGame + "spotHint"));
    r.seconds(0.15);
    EXPECT_FALSE(r.shown(kGame + "bubble"));
    EXPECT_TRUE(r.shown(kGame + "spotHint"));
}

// "Shirt 2" plays first and takes the purple series, two pictures; "Shirt 1" the blue one,
// three: five taps in all, each showing the next picture of its own shirt's series.
TEST(ShirtGame, EachShirtTakesAsManyTapsAsItsSeriesHasPicturesInItsNamesColour) {
    BedroomPopUps r;
    openGame(r);
    r.times("");
    r.tap(r.where(spot(0)));
    EXPECT_EQ(r.picture(kGame + "Shirt 2"), "p1");
    EXPECT_EQ(r.times("effect paint"), 1);
    EXPECT_TRUE(r.shown(kGame + "spotHint#1"));
    r.tap(r.where(spot(1)));
    EXPECT_EQ(r.picture(kGame + "Shirt 2"), "p2");
    EXPECT_EQ(r.times("effect stepDone"), 1);  // the shirt is finished
    r.seconds(3.05);                           // it leaves and the next comes in
    EXPECT_EQ(r.where(kGame + "Shirt 1"), Vec2(0, 0));
    EXPECT_TRUE(r.shown(kGame + "spotHint"));
    for (int i = 0; i < 3; ++i) {
        r.tap(r.where(spot(i)));
        EXPECT_EQ(r.picture(kGame + "Shirt 1"), "b" + std::to_string(i + 1));
    }
    EXPECT_TRUE(r.room->blueShirtSprite.empty() && r.room->purpleShirtSprite.empty());
    const size_t tasks = r.room->tasks.size();
    r.seconds(2.05);  // the last shirt leaves
    EXPECT_TRUE(r.room->shirt.empty());
    r.seconds(1.05);  // the close
    EXPECT_FALSE(r.shown("shirtPopUp"));
    EXPECT_FALSE(r.shown("easel"));
    EXPECT_FALSE(r.room->popUps.miniGameReady);
    EXPECT_EQ(r.room->tasks.size(), tasks - 1);
}

TEST(ShirtGame, ASpotTappedOutOfTurnDoesNothing) {
    for (int wrong : {1, 2}) {
        SCOPED_TRACE(wrong);
        BedroomPopUps r;
        openGame(r);
        r.times("");
        r.tap(r.where(spot(wrong)));
        EXPECT_EQ(r.picture(kGame + "Shirt 2"), "part");
        EXPECT_EQ(r.room->tapArea.size(), 3u);
        EXPECT_EQ(r.times("effect click"), 0);
        EXPECT_TRUE(r.shown(kGame + "spotHint"));
    }
}

// A finished shirt still leaving, with a spot left over (its series was shorter than the
// spots): a tap on that spot has no picture to show and does nothing.
TEST(ShirtGame, ATapWhileAFinishedShirtLeavesDoesNothing) {
    BedroomPopUps r;
    openGame(r);
    r.tap(r.where(spot(0)));
    r.tap(r.where(spot(1)));
    ASSERT_EQ(r.room->tapArea.size(), 1u);
    r.times("");
    for (double t : {0.2, 1.5}) {  // waiting, then sliding away
        r.seconds(t - (t > 1 ? 0.2 : 0));
        r.tap(r.where(spot(2)));
        EXPECT_EQ(r.picture(kGame + "Shirt 2"), "p2");
        EXPECT_EQ(r.room->tapArea.size(), 1u);
        EXPECT_EQ(r.times("effect click"), 0);
    }
    r.seconds(2);
    EXPECT_EQ(r.where(kGame + "Shirt 1"), Vec2(0, 0));
    EXPECT_EQ(r.room->tapArea.size(), 3u);  // the spots start over for the new shirt
}

// The next shirt takes taps while it slides in; its hint waits for the slide's end and then
// points at the spot after the one tapped.
TEST(ShirtGame, ATapWhileTheNextShirtSlidesInColoursIt) {
    BedroomPopUps r;
    openGame(r);
    r.tap(r.where(spot(0)));
    r.tap(r.where(spot(1)));
    r.seconds(2.3);  // the new shirt is on its way in
    ASSERT_LT(r.where(kGame + "Shirt 1").x, 0);
    r.tap(r.where(spot(0)));
    EXPECT_EQ(r.picture(kGame + "Shirt 1"), "b1");
    EXPECT_FALSE(r.shown(kGame + "spotHint#1"));
    r.seconds(0.8);
    EXPECT_EQ(r.where(kGame + "Shirt 1"), Vec2(0, 0));
    EXPECT_TRUE(r.shown(kGame + "spotHint#1"));
    EXPECT_FALSE(r.shown(kGame + "spotHint"));
}

TEST(ShirtGame, TapsInTheLastSecondChangeNothing) {
    BedroomPopUps r;
    openGame(r);
    r.tap(r.where(spot(0)));
    r.tap(r.where(spot(1)));
    r.seconds(3.05);
    for (int i = 0; i < 3; ++i) r.tap(r.where(spot(i)));
    r.seconds(2.05);  // the close sequence has begun
    ASSERT_TRUE(r.shown("shirtPopUp"));
    r.times("");
    for (int i = 0; i < 3; ++i) r.tap(r.where(spot(i)));
    EXPECT_EQ(r.times("effect click"), 0);
    EXPECT_EQ(r.picture(kGame + "Shirt 1"), "b3");
    r.seconds(1.05);
    EXPECT_FALSE(r.shown("shirtPopUp"));
}

}  // namespace
}  // namespace tn::test
